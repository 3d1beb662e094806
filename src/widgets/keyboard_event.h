#pragma once

#include <QString>

namespace ozlet {

// What the keyboard's view tells its controller ("update": a key to apply), and what the
// controller tells when it closes through enter or the emoticon key ("enter").
struct KeyBoardEvent {
    static inline const QString UPDATE = QStringLiteral("update");
    static inline const QString ENTER = QStringLiteral("enter");

    explicit KeyBoardEvent(const QString& type, const QString& data = QStringLiteral(""),
                           bool bubbles = false, bool cancelable = false)
        : type(type), char_(data), bubbles(bubbles), cancelable(cancelable) {}

    QString type;
    QString char_; // the key text; "" for "enter" ("char" is a C++ keyword)
    bool bubbles = false;
    bool cancelable = false;
};

} // namespace ozlet
