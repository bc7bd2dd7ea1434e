// The program binary files: a header line, then the text the program was made from and the
// binary, each as a 32-bit length and its bytes (this machine's byte order: the files never
// leave it).
#include "platform/backends/gl/program_binary_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace platform::gl {

namespace {

// Keeps a linked program's driver binary in a file named by a hash of the text it was made from,
// and gives it back only when the stored text equals the one asked for. Reader and writer share
// the path function, the header and the field order: text length, text, format, binary length,
// bytes. A file that fails one of the reader's checks gives the same empty result as a missing
// one. The writer fills a temporary file and renames it as its last step.
constexpr char header[] = "yatzy-program-binary 1\n";
// Leaves out the terminating zero: 23 bytes of the array's 24.
constexpr std::size_t header_size = sizeof header - 1;

// 64-bit FNV-1a: names the file; the text stored in it decides.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : text) {
        // The cast keeps a byte above 127 from being sign-extended where char is signed, which
        // would change the upper bits of the hash.
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    return h;
}

void put_u32(std::string& out, std::uint32_t v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

bool take_u32(const std::string& in, std::size_t& at, std::uint32_t& v) {
    // Needs at <= in.size(), or the unsigned subtraction wraps; read_program_binary moves at only
    // over bytes it has checked.
    if (in.size() - at < sizeof v) {
        return false;
    }
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return true;
}

} // namespace

std::string program_binary_path(const std::string& folder, const std::string& made_from) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(fnv1a(made_from)));
    return folder + "/" + name;
}

std::optional<ProgramBinary> read_program_binary(const std::string& folder,
                                                 const std::string& made_from) {
    std::ifstream in(program_binary_path(folder, made_from), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file shorter than the header compares unequal too, so header_size is a valid position from
    // here on.
    if (whole.compare(0, header_size, header) != 0) {
        return std::nullopt;
    }
    std::size_t at = header_size;
    std::uint32_t text_size = 0;
    if (!take_u32(whole, at, text_size) || whole.size() - at < text_size ||
        whole.compare(at, text_size, made_from) != 0 || text_size != made_from.size()) {
        return std::nullopt;
    }
    at += text_size;
    ProgramBinary binary;
    std::uint32_t size = 0;
    // The binary must fill the rest of the file exactly: missing bytes and trailing ones are both
    // refused.
    if (!take_u32(whole, at, binary.format) || !take_u32(whole, at, size) ||
        whole.size() - at != size) {
        return std::nullopt;
    }
    binary.bytes.assign(whole.begin() + static_cast<std::ptrdiff_t>(at), whole.end());
    return binary;
}

std::string write_program_binary(const std::string& folder, const std::string& made_from,
                                 const ProgramBinary& binary) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return "cannot make " + folder + ": " + ec.message();
    }
    std::string out(header, header_size);
    put_u32(out, static_cast<std::uint32_t>(made_from.size()));
    out += made_from;
    put_u32(out, binary.format);
    put_u32(out, static_cast<std::uint32_t>(binary.bytes.size()));
    out.append(reinterpret_cast<const char*>(binary.bytes.data()), binary.bytes.size());
    const std::string path = program_binary_path(folder, made_from);
    // A name of this process's own: two games on two data folders share the cache.
    const std::string part = path + "." + std::to_string(getpid()) + ".part";
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        file.flush();
        // After the flush, a failed open, write or flush all show in this one test.
        if (!file) {
            file.close();
            std::filesystem::remove(part, ec);
            return "cannot write " + part;
        }
    }
    // The block above has closed the file by now; the rename replaces an older file of the same
    // name.
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        return "cannot write " + path;
    }
    return {};
}

} // namespace platform::gl
