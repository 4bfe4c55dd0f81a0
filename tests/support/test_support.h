// Kalvemir tests - shared helpers: sample files and text fixtures.
#pragma once

#include <string>
#include <vector>

namespace kalvemir::test {

// The text of tests/data/<relative_path>, read as bytes.
std::string ReadDataFile(const std::string& relative_path);

// The text of one of the real samples in tests/data/samples (e.g. "rivers").
std::string ReadSample(const std::string& name);

// Lines joined with CR LF and a final CR LF, as a spreadsheet copies a column.
std::string ColumnText(const std::vector<std::string>& lines);

}  // namespace kalvemir::test
