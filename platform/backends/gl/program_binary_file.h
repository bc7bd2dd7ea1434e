// Linked GL programs kept between runs: one file per program in a cache folder, holding the text
// the program was made from (the driver's name and version and both shader sources) and the
// driver's own binary of it. Loading a program from its binary spares the driver the shader
// compiler, whose state a software renderer keeps for the whole run (some 7 MB with llvmpipe).
// GL-free: gl_program.cpp hands the driver what is read here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::gl {

struct ProgramBinary {
    std::uint32_t format = 0; // the driver's binary format (GL_PROGRAM_BINARY_FORMATS)
    std::vector<std::uint8_t> bytes;
};

// The file of the program made from this text, in the folder.
std::string program_binary_path(const std::string& folder, const std::string& made_from);

// The binary kept for exactly this text; none without a file, for another text (two texts that
// share a file name) or from a file cut short or not of this kind.
std::optional<ProgramBinary> read_program_binary(const std::string& folder,
                                                 const std::string& made_from);

// Keeps the binary, making the folder if needed; the file is written whole under a name of this
// process's own and then renamed into place, so a reader never sees half of it. Returns an empty
// string or what went wrong.
std::string write_program_binary(const std::string& folder, const std::string& made_from,
                                 const ProgramBinary& binary);

} // namespace platform::gl
