// Forking the jobs, their pipes, and the records' one-line form on the way back.
#include "main/sim/job_pool.h"

#include "main/assets_choice.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace yatzy::sim {

namespace {

// index my op coins level frames seconds predicted chance*13 [error...]
std::string encode(const MatchRecord& r) {
    std::ostringstream out;
    // Seventeen significant digits bring a double back unchanged, so a record sent by a child
    // equals one kept in this process.
    out.precision(17);
    out << r.index << ' ' << r.my_total << ' ' << r.op_total << ' ' << r.coins_delta << ' '
        << r.level << ' ' << r.frames << ' ' << r.seconds << ' ' << r.predicted;
    for (double c : r.chances) {
        out << ' ' << c;
    }
    if (!r.error.empty()) {
        // A newline ends a record, so one inside the message would split it in two.
        std::string e = r.error;
        std::replace(e.begin(), e.end(), '\n', ' ');
        out << ' ' << e;
    }
    out << '\n';
    return out.str();
}

bool decode(const std::string& line, MatchRecord& r) {
    std::istringstream in(line);
    if (!(in >> r.index >> r.my_total >> r.op_total >> r.coins_delta >> r.level >> r.frames >>
          r.seconds >> r.predicted)) {
        return false;
    }
    for (double& c : r.chances) {
        if (!(in >> c)) {
            return false;
        }
    }
    // The message is the rest of the line, spaces included. Without one the read fails, which is
    // no error here, and the text stays as it was.
    std::getline(in >> std::ws, r.error);
    return true;
}

// One write may take just part of the text, so this continues from the first unsent byte; an
// interrupted call is repeated.
bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

JobPool::JobPool(const SimArgs& args)
    : args_(args)
    , app_(std::make_shared<const AppData>(load_app_data(assets_dir_from_environment()))) {}

void JobPool::play_job(int job, const std::function<void(const MatchRecord&)>& report) const {
    // Rounds up, so a last, shorter group gets a player: 10 matches at 4 per player make (10 + 3)
    // / 4 = 3 players. With 2 jobs, job 0 plays players 0 and 2 and job 1 plays player 1; player 2
    // starts at match 8 and plays min(4, 10 - 8) = 2.
    const int players = (args_.matches + args_.per_player - 1) / args_.per_player;
    RunOptions options;
    options.seed = args_.seed;
    options.stake = args_.stake;
    options.multi = args_.multi;
    options.player = args_.player;
    options.dice_assist = args_.dice_assist;
    options.chances = args_.chances;
    options.app = app_;
    for (int p = job; p < players; p += args_.jobs) {
        const int first = p * args_.per_player;
        const int count = std::min(args_.per_player, args_.matches - first);
        MatchRunner runner(options);
        const std::vector<MatchRecord> records = runner.play(first, count);
        for (const MatchRecord& r : records) {
            report(r);
        }
        // Matches after one that could not be played are reported as not played.
        for (int i = first + static_cast<int>(records.size()); i < first + count; ++i) {
            MatchRecord r;
            r.index = i;
            r.error = "match " + std::to_string(i) + ": not played (an earlier match failed)";
            report(r);
        }
    }
}

std::vector<MatchRecord> JobPool::run() {
    std::vector<MatchRecord> all(static_cast<std::size_t>(args_.matches));
    std::vector<bool> seen(all.size(), false);
    auto keep = [&](const MatchRecord& r) {
        if (r.index >= 0 && r.index < args_.matches) {
            all[static_cast<std::size_t>(r.index)] = r;
            seen[static_cast<std::size_t>(r.index)] = true;
        }
    };
    const int players = (args_.matches + args_.per_player - 1) / args_.per_player;
    if (args_.jobs == 1 || players == 1) {
        // Jobs beyond the number of players find nothing to play and return at once.
        for (int job = 0; job < args_.jobs; ++job) {
            play_job(job, keep);
        }
    } else {
        // Text still in the stdio buffers would be copied into each child by fork and could be
        // printed twice.
        std::fflush(nullptr);

        struct Child {
            pid_t pid = -1;
            int fd = -1;
            std::string pending;
        };

        std::vector<Child> children;
        // A job with no player to play is not started.
        for (int job = 0; job < std::min(args_.jobs, players); ++job) {
            int fds[2];
            if (::pipe(fds) != 0) {
                break;
            }
            const pid_t pid = ::fork();
            // The child keeps just its own write end, plays, and leaves through _exit, which skips
            // the exit handlers and static destructors it inherited from the parent.
            if (pid == 0) {
                ::close(fds[0]);
                for (const Child& c : children) {
                    ::close(c.fd);
                }
                bool ok = true;
                // After a failed write ok stays false and nothing more is sent, though the
                // remaining matches are still played.
                play_job(job,
                         [&](const MatchRecord& r) { ok = ok && write_all(fds[1], encode(r)); });
                ::close(fds[1]);
                ::_exit(ok ? 0 : 1);
            }
            ::close(fds[1]);
            // When fork fails, the jobs from this one on are not started, and their matches get
            // the "no result" record at the end.
            if (pid < 0) {
                ::close(fds[0]);
                break;
            }
            children.push_back({pid, fds[0], {}});
        }
        // Read every pipe as lines arrive, so no child blocks on a full pipe.
        std::vector<pollfd> polls;
        // Same order as children, so one index serves both.
        for (const Child& c : children) {
            polls.push_back({c.fd, POLLIN, 0});
        }
        std::size_t open = children.size();
        char buffer[65536];
        while (open > 0) {
            if (::poll(polls.data(), polls.size(), -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            for (std::size_t i = 0; i < polls.size(); ++i) {
                // A closed pipe has fd -1, which poll ignores. Any event leads to a read, since a
                // hang-up without data has to be seen as end of file.
                if (polls[i].fd < 0 || polls[i].revents == 0) {
                    continue;
                }
                const ssize_t n = ::read(polls[i].fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    ::close(polls[i].fd);
                    polls[i].fd = -1;
                    --open;
                    continue;
                }
                // A read can stop in the middle of a line. If it delivers one whole line and half
                // of the next, the whole one is decoded and the half waits here for the next read.
                std::string& pending = children[i].pending;
                pending.append(buffer, static_cast<std::size_t>(n));
                std::size_t start = 0;
                for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos;
                     start = nl + 1) {
                    MatchRecord r;
                    if (decode(pending.substr(start, nl - start), r)) {
                        keep(r);
                    }
                }
                pending.erase(0, start);
            }
        }
        // Children are waited for after the read loop; waiting first could hang, with a child
        // blocked on a full pipe.
        for (const Child& c : children) {
            int status = 0;
            while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!seen[i]) {
            all[i].index = static_cast<int>(i);
            all[i].error = "match " + std::to_string(i) + ": no result (its job ended early)";
        }
    }
    return all;
}

} // namespace yatzy::sim
