#pragma once
// Columns of the reports windows' grids made wide enough for their texts in the desktop's font,
// which runs wider than the one the layouts were drawn for.
namespace plat {
class FlexGrid;
}

namespace q {

// Widens each shown column to the widest text of rows 0 to lastRow; a column keeps its width
// when that is wider already.
void WidenColumnsToText(plat::FlexGrid& grid, int lastRow);

}  // namespace q
