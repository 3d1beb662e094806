#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ozlet {

// The native alert and pick-list dialogs. Nothing blocks: each call opens its dialog and
// returns its id at once; the dialog's own callbacks run later, once, when it closes. Several
// dialogs may be open; a new one stacks above the others.
class Alerts {
public:
    struct Alert {
        QString title = QStringLiteral("Message");
        QString text;
        bool html = false; // the text is the app's own simple HTML; else it shows as plain text
        QString okLabel = QStringLiteral("Ok");
        QString secondLabel; // empty: no second button
        std::function<void()> onOk;
        std::function<void()> onSecond;
        std::function<void()> onClosed; // closed without a button (back key)
    };

    struct PickList {
        QString title;
        QStringList rows;
        QString cancelLabel = QStringLiteral("Cancel");
        // The chosen row's index, or none for Cancel and for a close without a choice.
        std::function<void(std::optional<int>)> onChosen;
    };

    virtual ~Alerts() = default;

    virtual int alert(Alert alert) = 0;
    virtual int pickList(PickList list) = 0;

    virtual bool isOpen(int id) const = 0;
    virtual int openCount() const = 0;
    // Closes the topmost dialog as the back key does (alert: onClosed; pick list: none).
    // False when none is open.
    virtual bool closeTop() = 0;
    // Closes a dialog without running any of its callbacks.
    virtual void dismiss(int id) = 0;
};

} // namespace ozlet
