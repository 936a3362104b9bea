// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/web/curve_reading.h"

#include <cmath>
#include <cstdio>

#include "frontends/common/json_string.h"
#include "frontends/common/picture_description.h"
#include "frontends/common/plotted_curve.h"

namespace quadrix {
namespace {

// A double for JSON; a value that is none (NaN, infinite) as null.
void AppendDouble(std::string& out, Real80 value) {
  // JSON has no NaN or infinity. The check follows the narrowing, so a Real80 too large for a
  // double becomes null as well.
  const double v = static_cast<double>(value);
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buffer[32];
  // 17 significant digits bring back the same double when read: 0.1 is written as
  // 0.10000000000000001. The longest result, about 24 characters, fits the buffer.
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  out += buffer;
}

// Writes x, x as text, y as text, y, without brackets, so that the caller can add its own fields
// to the array.
void AppendPoint(std::string& out, Real80 x, Real80 y) {
  AppendDouble(out, x);
  out += ',';
  AppendJsonString(out, ScreenNumber(x));
  out += ',';
  AppendJsonString(out, ScreenNumber(y));
  out += ',';
  AppendDouble(out, y);
}

}  // namespace

std::string CurveReadingJson(const PlotState& plot) {
  const PlottedCurve curve(plot);
  std::string json = "{\"columns\":[";
  // Both ends are included. A column whose value is not finite still gets its entry, with null, so
  // the array index keeps matching the column.
  for (int column = PlottedCurve::kFirstColumn; column <= PlottedCurve::kLastColumn; ++column) {
    const Real80 x = PlottedCurve::XOfColumn(column);
    if (column != PlottedCurve::kFirstColumn) json += ',';
    json += '[';
    AppendPoint(json, x, curve.At(x));
    json += curve.Visible(x) ? ",true]" : ",false]";
  }
  json += "],\"marks\":[";
  bool first = true;
  for (const CurveMark& mark : curve.Marks()) {
    if (!first) json += ',';
    first = false;
    json += '[';
    AppendPoint(json, mark.x, mark.y);
    json += ',';
    AppendJsonString(json, MarkName(mark.kind));
    json += curve.Visible(mark.x) ? ",true]" : ",false]";
  }
  json += "]}";
  return json;
}

}  // namespace quadrix
