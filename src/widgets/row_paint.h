#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "widgets/phone_search_rows.h" // rowSkin: the rows' own pictures
#include "widgets/scroll_list_base.h"

class QPainter;

namespace ozlet {

struct AppState;

// What the rows of the Recents, groups and picker lists share: their artwork, fonts, colours
// and a list over the application state that selects by a hold.

inline const QColor RowTextColor(0x66, 0x66, 0x66);
inline const QColor RowTintColor(0xCF, 0xDC, 0xE3);

QFont rowFont(int px, bool bold = false);
int rowTextHeight(const QFont& font);

// The picture behind a row; a selected row shows it tinted RowTintColor.
QString rowBackgroundSkin();
// The background picture over the whole row, tinted while the row is selected.
void paintRowBackground(QPainter& painter, const ScrollListRow& row);
// A record's text drawn literally, from the top left of its box, clipped to the box; wrap
// breaks it at word boundaries.
void paintRowText(QPainter& painter, const QRect& box, const QFont& font, const QColor& colour,
                  const QString& text, bool wrap = false);

// A touch list whose rows report to the application's handlers.
class AppRowList : public ScrollListBase {
    Q_OBJECT
public:
    AppRowList(AppState& s, ListKind kind, int w, int h, int itemh, const RecordList& records);

protected:
    AppState& m_s;
};

} // namespace ozlet
