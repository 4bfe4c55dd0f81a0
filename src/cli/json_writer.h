// Kalvemir - a small streaming JSON writer for kalvemir-cli's output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvemir::cli {

// Builds one JSON document. Numbers are written with 17 significant digits so that they
// read back exactly; a non-finite number is written as null (it never should be).
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view value);
  JsonWriter& Number(double value);
  JsonWriter& Integer(long long value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  const std::string& Text() const { return text_; }

 private:
  void BeforeValue();
  std::string text_;
  // One entry per open container: true once it holds an element.
  std::vector<bool> has_element_;
  bool after_key_ = false;
};

std::string JsonEscape(std::string_view text);

}  // namespace kalvemir::cli
