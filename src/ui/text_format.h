#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>

namespace ozlet::ui {

// A text style: sizes are design pixels, so text scales with the stage.
struct TextFormat {
    QString font; // "" names no font (the toolkit's default)
    int size = 12;
    bool bold = false;
    QColor color = Qt::black;
    bool hasColor = false;
    Qt::Alignment align = Qt::AlignLeft;

    QFont qfont() const {
        QFont f;
        if (!font.isEmpty())
            f.setFamily(font);
        f.setPixelSize(size);
        f.setBold(bold);
        return f;
    }
};

// An Arial style; an invalid colour leaves the colour unset.
inline TextFormat arialFormat(int size, bool bold = false, const QColor& color = QColor(),
                              Qt::Alignment align = Qt::AlignLeft) {
    TextFormat f;
    f.font = QStringLiteral("Arial");
    f.size = size;
    f.bold = bold;
    f.hasColor = color.isValid();
    if (f.hasColor)
        f.color = color;
    f.align = align;
    return f;
}

} // namespace ozlet::ui
