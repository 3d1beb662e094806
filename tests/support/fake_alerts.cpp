/*
 * Keeps each requested dialog in one list and plays the user's answers on it. Entries are closed
 * by a flag and stay in the list, so id n is found at index n - 1. Each answer first marks the
 * dialog closed and then runs a copy of its callback, which may itself ask for new dialogs.
 */
#include "fake_alerts.h"

namespace ozlet {

int FakeAlerts::alert(Alert alert) {
    Shown s;
    s.id = int(shown.size()) + 1;
    s.alert = std::move(alert);
    shown.append(std::move(s));
    return shown.last().id;
}

int FakeAlerts::pickList(PickList list) {
    Shown s;
    s.id = int(shown.size()) + 1;
    s.isPickList = true;
    s.list = std::move(list);
    shown.append(std::move(s));
    return shown.last().id;
}

// Gives null for an id out of range or a closed dialog, which is why a second answer fails. The
// pointer holds only until the list next grows.
FakeAlerts::Shown* FakeAlerts::openOne(int id) {
    if (id < 1 || id > shown.size() || !shown[id - 1].open)
        return nullptr;
    return &shown[id - 1];
}

bool FakeAlerts::isOpen(int id) const {
    return id >= 1 && id <= shown.size() && shown[id - 1].open;
}

int FakeAlerts::openCount() const {
    int n = 0;
    for (const Shown& s : shown)
        n += s.open ? 1 : 0;
    return n;
}

bool FakeAlerts::closeTop() {
    // Searches from the newest: with dialogs 1, 2 and 3 asked for and 3 closed, this closes 2. A
    // pick list hears "nothing chosen", an alert its onClosed.
    for (qsizetype i = shown.size() - 1; i >= 0; --i) {
        if (!shown[i].open)
            continue;
        shown[i].open = false;
        // Copies: the callback may open further dialogs and move the list.
        if (shown[i].isPickList) {
            auto cb = shown[i].list.onChosen;
            if (cb)
                cb(std::nullopt);
        } else {
            auto cb = shown[i].alert.onClosed;
            if (cb)
                cb();
        }
        return true;
    }
    return false;
}

// Closes without running a callback, unlike closeTop().
void FakeAlerts::dismiss(int id) {
    if (Shown* s = openOne(id))
        s->open = false;
}

bool FakeAlerts::pressOk(int id) {
    Shown* s = openOne(id);
    if (s == nullptr || s->isPickList)
        return false;
    s->open = false;
    // Copied because a new dialog opened by the callback can move the entry that s points to.
    auto cb = s->alert.onOk;
    if (cb)
        cb();
    return true;
}

bool FakeAlerts::pressSecond(int id) {
    Shown* s = openOne(id);
    // An alert without a second label has no second button to press.
    if (s == nullptr || s->isPickList || s->alert.secondLabel.isEmpty())
        return false;
    s->open = false;
    auto cb = s->alert.onSecond;
    if (cb)
        cb();
    return true;
}

bool FakeAlerts::choose(int id, int row) {
    Shown* s = openOne(id);
    if (s == nullptr || !s->isPickList || row < 0 || row >= s->list.rows.size())
        return false;
    s->open = false;
    auto cb = s->list.onChosen;
    if (cb)
        cb(row);
    return true;
}

bool FakeAlerts::cancel(int id) {
    Shown* s = openOne(id);
    if (s == nullptr || !s->isPickList)
        return false;
    s->open = false;
    auto cb = s->list.onChosen;
    if (cb)
        cb(std::nullopt);
    return true;
}

} // namespace ozlet
