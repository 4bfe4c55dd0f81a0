// Kalvemir - the text a CLI command reads: FILE, or standard input without one.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace kalvemir::cli {

// Reads the whole of `file` (bytes, unchanged) or, without a file, of `in` into `text`.
// Returns false with a message on `err` when the file cannot be read (or is a directory).
bool ReadInputText(const std::optional<std::string>& file, std::istream& in, std::string& text, std::ostream& err);

}  // namespace kalvemir::cli
