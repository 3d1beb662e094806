#pragma once

#include <QList>

#include "platform/alerts.h"

namespace ozlet {

// Alerts for tests: records every dialog asked for and lets the test press its buttons. Ids
// are 1, 2, ... in the order asked; a dialog answers once, then counts as closed.
class FakeAlerts : public Alerts {
public:
    struct Shown {
        int id = 0;
        bool isPickList = false;
        Alert alert;
        PickList list;
        bool open = true;
    };

    int alert(Alert alert) override;
    int pickList(PickList list) override;
    bool isOpen(int id) const override;
    int openCount() const override;
    bool closeTop() override;
    void dismiss(int id) override;

    // The user's answers; false when the dialog is not open (or is of the other kind).
    bool pressOk(int id);
    bool pressSecond(int id);
    bool choose(int id, int row);
    bool cancel(int id);

    // The last dialog asked for, or null.
    const Shown* last() const { return shown.isEmpty() ? nullptr : &shown.last(); }

    QList<Shown> shown;

private:
    Shown* openOne(int id);
};

} // namespace ozlet
