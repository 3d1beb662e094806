#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>

namespace ozlet::ui {

// A text style: sizes are design pixels, so text scales with the stage.
struct TextFormat {
    QString font;  // "" names no font (the toolkit's default)
    int size = 12;
    bool bold = false;
    QColor color = Qt::black;
    bool hasColor = false;
    Qt::Alignment align = Qt::AlignLeft;

    QFont qfont() const
    {
        QFont f;
        if (!font.isEmpty())
            f.setFamily(font);
        f.setPixelSize(size);
        f.setBold(bold);
        return f;
    }
};

} // namespace ozlet::ui
