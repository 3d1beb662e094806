#pragma once

namespace ozlet {

struct AppState;

// Fills dpsmsctylist with the fixed country table: rows of data (the name), label (the name and
// the dialling code in parentheses) and dcode (the code), in the table's order.
void loadcountry(AppState& s);

} // namespace ozlet
