/*
 * Measures cell texts in pixels with the grid's own font and converts the widest of a column to
 * twips, the unit of the column widths.
 */
#include "reports/grid_columns.h"

#include <QFontMetrics>

#include "platform/flexgrid.h"
#include "platform/twips.h"

namespace q {

void WidenColumnsToText(plat::FlexGrid& grid, int lastRow) {
  const QFontMetrics fm(grid.font());
  constexpr int kPaddingPixels = 10;  // the cell's margins and its grid line
  for (int c = 0; c < grid.Cols(); ++c) {
    const int width = grid.ColWidth(c);
    // Width 0 marks a hidden column; widening it would bring it into view.
    if (width == 0) continue;
    int needed = 0;
    for (int r = 0; r <= lastRow && r < grid.Rows(); ++r) needed = std::max(needed, fm.horizontalAdvance(grid.TextMatrix(r, c)));
    const int twips = plat::PixelsToTwipsX(needed + kPaddingPixels);
    if (twips > width) grid.setColWidth(c, twips);
  }
}

}  // namespace q
