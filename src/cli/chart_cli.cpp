// Kalvemir - kalvemir-cli chart: the window's chart commands, drawn to a PNG or SVG file.
#include "cli/chart_cli.h"

#include <array>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/bootstrap_chart_commands.h"
#include "app/chart_commands.h"
#include "app/data_commands.h"
#include "app/window_commands.h"
#include "app/workbench.h"
#include "cli/bootstrap_clicks.h"
#include "cli/chart_export_loader.h"
#include "cli/cli_host.h"
#include "cli/commands.h"
#include "cli/fit_cli.h"
#include "cli/input_text.h"
#include "cli/json_writer.h"
#include "cli/workbench_json.h"

namespace kalvemir::cli {
namespace {

// One row of the chart table gives the name typed on the command line, the menu item it clicks,
// the canvas it paints, whether it needs --fit, the drawing call, and whether a bootstrap run must
// come first (false unless a row sets it).
struct Kind {
  const char* Name;
  Command Item;
  CanvasId Canvas;
  bool NeedsFit;
  void (*Draw)(Workbench&);
  bool NeedsBootstrap = false;
};

// ParseKinds keeps the last row whose name matches, so each name here must be unique.
constexpr std::array<Kind, 12> kKinds{{
    {"histogram", Command::Histogram, CanvasId::Histogram, false, &HistogramChart},
    {"kernel", Command::KernelDensity, CanvasId::Histogram, false, &KernelDensityChart},
    {"pdf", Command::PDF, CanvasId::Histogram, true, &PdfChart},
    {"edf", Command::EDF, CanvasId::Cumulative, false, &EdfChart},
    {"cumulative-kernel", Command::KernelCumulative, CanvasId::Cumulative, false, &KernelCumulativeChart},
    {"cdf", Command::CDF, CanvasId::Cumulative, true, &CdfChart},
    {"pp", Command::PPplot, CanvasId::PPplot, true, &PPplotChart},
    {"qq-data", Command::QQdata, CanvasId::QQplot, true, &QQdataChart},
    {"qq-centiles", Command::QQcentiles, CanvasId::QQplot, true, &QQcentilesChart},
    {"var-mean", Command::VarMean, CanvasId::VarMean, false, &VarMeanChart, true},
    {"centiles", Command::Centiles, CanvasId::Centiles, false, &CentilesChart, true},
    {"kurt-skew", Command::KurtSkew, CanvasId::KurtSkew, false, &KurtSkewChart, true},
}};

// The menu that holds each item: a click reaches the item only when it is enabled too.
Command MenuOf(Command item) {
  // Items that are not listed, such as PPplot, fall back to the Chart menu itself, which
  // RunChartCli checks anyway.
  switch (item) {
    case Command::Histogram:
    case Command::KernelDensity:
    case Command::PDF: return Command::Density;
    case Command::EDF:
    case Command::KernelCumulative:
    case Command::CDF: return Command::Cumulative;
    case Command::QQdata:
    case Command::QQcentiles: return Command::QQplot;
    case Command::VarMean:
    case Command::Centiles:
    case Command::KurtSkew: return Command::BootstrapCharts;
    default: return Command::Chart;
  }
}

// Fit stays null until --fit names a known distribution. Function and Penalty stay empty unless
// they are given. File stays empty when no FILE is given.
struct ChartArguments {
  std::vector<const Kind*> Kinds;
  const DistributionInfo* Fit = nullptr;
  std::optional<FitFunction> Function;
  std::optional<PenaltyKind> Penalty;
  std::optional<std::string> Output;
  std::optional<std::string> File;
  BootstrapOptions Bootstrap;
};

int UsageError(std::ostream& err, const std::string& problem) { return cli::UsageError(err, "chart", problem); }

// Only the text side is lowered, so the suffix must be given in lowercase. "OUT.PNG" then matches
// ".png".
bool EndsWith(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = text[text.size() - end.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != end[i]) return false;
  }
  return true;
}

// The list is split at commas. A trailing comma ("pp,") ends the split without an empty name, but
// a leading or doubled comma yields an empty name, which is reported as an unknown chart. Repeats
// such as "pp,pp" are kept and drawn twice.
int ParseKinds(const std::string& list, ChartArguments& parsed, std::ostream& err) {
  std::stringstream items(list);
  std::string name;
  while (std::getline(items, name, ',')) {
    const Kind* found = nullptr;
    for (const Kind& kind : kKinds) {
      if (name == kind.Name) found = &kind;
    }
    if (found == nullptr) return UsageError(err, "unknown chart " + name);
    // Every kind is compared with the first one, so all kinds in the list share that kind's
    // canvas, which is the one that is saved.
    if (!parsed.Kinds.empty() && parsed.Kinds.front()->Canvas != found->Canvas) {
      return UsageError(err, std::string(parsed.Kinds.front()->Name) + " and " + name + " are drawn on different canvases");
    }
    parsed.Kinds.push_back(found);
  }
  // An empty list gives no name at all from getline, which lands here.
  if (parsed.Kinds.empty()) return UsageError(err, "no chart given");
  return 0;
}

// Bootstrap options are tried first, then the fit choices, then --fit and --output. After that,
// the first plain argument is the chart list and the second is FILE.
int Parse(const std::vector<std::string>& args, ChartArguments& parsed, std::ostream& err) {
  bool kinds_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string problem;
    if (TakeBootstrapOption(args, i, parsed.Bootstrap, problem)) {
      if (!problem.empty()) return UsageError(err, problem);
      continue;
    }
    if (TakeFitChoice(args, i, parsed.Function, parsed.Penalty, problem)) {
      if (!problem.empty()) return UsageError(err, problem);
      continue;
    }
    if (arg == "--fit" || arg == "--output") {
      // A value-taking option at the end of the arguments is a usage error, not a FILE.
      if (i + 1 >= args.size()) return UsageError(err, arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--fit") {
        parsed.Fit = FindByName(value);
        if (parsed.Fit == nullptr) return UsageError(err, "unknown distribution " + value);
      } else {
        if (!EndsWith(value, ".png") && !EndsWith(value, ".svg")) {
          return UsageError(err, "the output must end in .png or .svg: " + value);
        }
        parsed.Output = value;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError(err, "unknown option " + arg);
    } else if (!kinds_given) {
      kinds_given = true;
      if (const int status = ParseKinds(arg, parsed, err); status != 0) return status;
    } else if (!parsed.File) {
      parsed.File = arg;
    } else {
      return UsageError(err, "more than one FILE");
    }
  }
  if (!kinds_given) return UsageError(err, "no chart given");
  // The function and penalty are checked together only after all arguments are read, because they
  // may come in either order.
  if (const std::string problem = FitChoiceProblem(parsed.Function, parsed.Penalty); !problem.empty()) {
    return UsageError(err, problem);
  }
  // Only when --fit is absent do the fitted kinds (pdf, cdf, pp and both Q-Q plots) become an
  // error. Other kinds accept --fit without needing it.
  if (parsed.Fit == nullptr) {
    for (const Kind* kind : parsed.Kinds) {
      if (kind->NeedsFit) return UsageError(err, std::string(kind->Name) + " needs --fit DIST");
    }
  }
  return 0;
}

}  // namespace

int RunChartCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  ChartArguments parsed;
  if (const int status = Parse(args, parsed, err); status != 0) return status;
  std::string text;
  if (!ReadInputText(parsed.File, in, text, err)) return 2;

  CliHost host(std::move(text));
  Workbench wb(host);
  StartUp(wb);
  Paste(wb);
  // The fit runs before any bootstrap or drawing, so the fitted charts draw against it.
  if (parsed.Fit != nullptr) FitAsTheWindowDoes(wb, parsed.Function, parsed.Penalty, parsed.Fit->Id);
  bool bootstrap = false;
  // The bootstrap runs at most once, and only when some requested kind needs it.
  for (const Kind* kind : parsed.Kinds) bootstrap = bootstrap || kind->NeedsBootstrap;
  std::optional<std::uint64_t> seed;
  if (bootstrap) seed = RunBootstrapClicks(wb, parsed.Bootstrap);
  // A kind is drawn only when the Chart menu, its submenu and its item are all enabled. A disabled
  // kind is skipped silently, leaving its reason to the messages.
  for (const Kind* kind : parsed.Kinds) {
    if (wb.commands.IsEnabled(Command::Chart) && wb.commands.IsEnabled(MenuOf(kind->Item)) &&
        wb.commands.IsEnabled(kind->Item)) {
      kind->Draw(wb);
    }
  }
  // All kinds share this canvas, as ParseKinds ensured, so the first kind names the drawing to
  // save.
  const CanvasId canvas = parsed.Kinds.front()->Canvas;
  if (parsed.Output) {
    std::string why;
    // A failed save ends with status 2 and prints no JSON. The reason is empty when the export
    // module loaded but its save call failed.
    if (!SaveChartFile(wb.charts[canvas].Drawing, *parsed.Output, why)) {
      err << "kalvemir-cli chart: cannot write " << *parsed.Output << (why.empty() ? "" : " (" + why + ")") << "\n";
      return 2;
    }
  }

  JsonWriter json;
  json.BeginObject();
  WriteMessages(json, host.Messages());
  json.Key("sample_size").Integer(wb.dataset.SampleSize);
  json.Key("canvas").String(CanvasName(canvas));
  if (parsed.Output) {
    json.Key("output").String(*parsed.Output);
  } else {
    json.Key("output").Null();
  }
  // The bootstrap fields appear only when a bootstrap chart was asked for.
  if (bootstrap) WriteBootstrapOutcome(json, wb, seed);
  for (const Kind* kind : parsed.Kinds) {
    if (kind->Item == Command::KernelDensity) json.Key("bandwidth").String(wb.charts.Bandwidth.Text);
    if (kind->Item == Command::KernelCumulative) json.Key("bandwidth").String(wb.charts.CumulativeBandwidth.Text);
    // The counts come from the workbench's last Q-Q data drawing: points above the canvas, points
    // below it, and points drawn.
    if (kind->Item == Command::QQdata) {
      json.Key("points_above").Integer(wb.charts.LastQQ.Above);
      json.Key("points_below").Integer(wb.charts.LastQQ.Below);
      json.Key("points_drawn").Integer(wb.charts.LastQQ.Drawn);
    }
  }
  json.EndObject();
  out << json.Text() << "\n";
  return 0;
}

}  // namespace kalvemir::cli
