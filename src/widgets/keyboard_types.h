#pragma once

#include <QList>
#include <QString>

namespace ozlet {

// One key of a layout: its text (a character, or a function key's name such as "{del}"), its
// design width (800 units span the stage width less 40), its height in pixels, and its kind:
// "L" a light character key, "D" a dark function key.
struct KeySpec {
    QString c;
    int w = 0;
    int h = 0;
    QString t;
};

// Rows top first, keys left to right.
using KeyRowSpec = QList<KeySpec>;
using KeyLayout = QList<KeyRowSpec>;

// The five layouts by name, with their tables.
struct KeyBoardTypes {
    static const QString NUMBER_PAD;
    static const QString NUMERIC;
    static const QString NUMERIC_ALT;
    static const QString ALPHABETS_LOWER;
    static const QString ALPHABETS_UPPER;

    static bool isLayout(const QString& name);
    // The layout of that name; an empty layout for any other name.
    static const KeyLayout& layout(const QString& name);
};

} // namespace ozlet
