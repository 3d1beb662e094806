/*
 * Lays map controls over a backdrop that the panel paints itself: a dark green field, a faint grid
 * and a dot at 240, 400. The constructor makes the buttons, texts and compass letters as child
 * widgets, so Qt draws them on top of what paintEvent paints. Both parts use the same fixed 480 by
 * 800 coordinates and have to change together.
 */
#include "screens/location_panel.h"

#include <QPainter>

#include "ui/button.h"
#include "ui/label.h"

namespace ozlet {

namespace {

// Passing parent to the constructor makes the panel own the widget, so nothing here deletes it.
// The object name is set from Latin-1 text.
template <typename T> T* named(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* w0 = new T(parent);
    w0->setObjectName(QLatin1String(name));
    w0->setGeometry(x, y, w, h);
    return w0;
}

// The text is centred in a 40 by 30 box, so x and y are the letter's centre less 20 and 15. N at
// 220, 80 is centred on x 240; E and W at y 385 are centred on y 400, level with the dot.
ui::Label* compass(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = named<ui::Label>(parent, name, x, y, 40, 30);
    l->setText(QLatin1String(text));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: white; font: bold 20px 'Arial';"));
    return l;
}

} // namespace

LocationPanel::LocationPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("locationTab"), parent) {
    setGeometry(0, 0, 480, 800);
    Refresh = named<ui::Button>(this, "Refresh", 20, 730, 210, 50);
    Close = named<ui::Button>(this, "Close", 250, 730, 210, 50);
    Minus = named<ui::Button>(this, "Minus", 20, 20, 100, 50);
    Plus = named<ui::Button>(this, "Plus", 360, 20, 100, 50);
    scaleText = named<ui::Label>(this, "scaleText", 130, 15, 220, 60);
    scaleText->setAlignment(Qt::AlignCenter);
    contactsText = named<ui::Label>(this, "contactsText", 20, 660, 440, 60);
    contactsText->setAlignment(Qt::AlignCenter);
    for (ui::Label* l : {scaleText, contactsText})
        l->setStyleSheet(QStringLiteral("color: white; font: 18px 'Arial';"));
    NText = compass(this, "NText", "N", 220, 80);
    EText = compass(this, "EText", "E", 430, 385);
    WText = compass(this, "WText", "W", 10, 385);
}

// Both line series are placed to cross under the dot: 0 + 4 * 60 = 240 across and 40 + 6 * 60 =
// 400 down. That is why y starts at 40 and not at 0.
void LocationPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x1d, 0x3b, 0x2a));
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    for (int x = 0; x <= 480; x += 60)
        p.drawLine(x, 0, x, 800);
    for (int y = 40; y <= 800; y += 60)
        p.drawLine(0, y, 480, y);
    // Switched on only after the grid, so that smoothing applies to the round dot and not to the
    // straight one-pixel lines.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 140), 2));
    p.setBrush(QColor(80, 160, 255));
    p.drawEllipse(QPoint(240, 400), 8, 8);
}

} // namespace ozlet
