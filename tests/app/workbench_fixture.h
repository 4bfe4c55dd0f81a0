// Kalvemir tests - a Workbench on a fake Host, with helpers to paste columns.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data_commands.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "stats/number_text.h"
#include "support/fake_host.h"

namespace kalvemir::test {

class WorkbenchTest : public ::testing::Test {
 protected:
  // StartUp runs before any test body, so every test starts from a started workbench on the fake
  // host.
  WorkbenchTest() : wb(host) { StartUp(wb); }

  void PasteText(const std::string& text) {
    host.clipboard = text;
    Paste(wb);
  }
  void PasteValues(const std::vector<double>& values) {
    std::string text;
    // Each value becomes one line ending in CRLF, so the clipboard holds a single column, one
    // number per row.
    for (double v : values) text += NumberText(v) + "\r\n";
    PasteText(text);
  }
  static std::vector<double> OneToTwenty() {
    std::vector<double> v;
    for (int i = 1; i <= 20; ++i) v.push_back(i);
    return v;
  }
  const std::string& Calculated(StatisticRow row) const { return wb.panel.Cell(ResultColumn::Calculated, row).Text; }

  // host is declared before wb, so it is built first; the constructor's wb(host) depends on that
  // order.
  FakeHost host;
  Workbench wb;
};

}  // namespace kalvemir::test
