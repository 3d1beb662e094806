#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include "platform/alerts.h"

namespace ozlet::ui {
class Stage;
class StageItem;
} // namespace ozlet::ui

namespace ozlet {

// The desktop's alerts: overlay panels drawn on the stage above everything else, so they scale
// with the window. Children carry objectNames for tests: "alertTitle", "alertText", "alertOk",
// "alertSecond"; "pickTitle", "pickRow<i>", "pickCancel". An open dialog holds the keyboard:
// an alert starts on Ok and a pick list on its first row; Tab and the arrow keys move on,
// Space and Enter press, Escape closes as the back key does. Once the last one closes, the
// focus goes back where it was.
class StageAlerts : public QObject, public Alerts {
    Q_OBJECT
public:
    explicit StageAlerts(ui::Stage& stage, QObject* parent = nullptr);
    ~StageAlerts() override;

    int alert(Alert alert) override;
    int pickList(PickList list) override;
    bool isOpen(int id) const override { return m_open.contains(id); }
    int openCount() const override { return int(m_open.size()); }
    bool closeTop() override;
    void dismiss(int id) override;

    // The overlay widget of an open dialog (null when closed), for tests and screenshots.
    QWidget* dialog(int id) const;
    int topId() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Open {
        QPointer<ui::StageItem> item;
        std::function<void()> onClosed;
    };
    int place(QWidget* overlay, std::function<void()> onClosed);
    // Removes the dialog and hands back its close callback.
    std::function<void()> take(int id);
    QWidget* focusedOnStage() const;

    ui::Stage& m_stage;
    QHash<int, Open> m_open;
    QList<int> m_order; // bottom to top
    int m_lastId = 0;
    QPointer<QWidget> m_focusBefore;
};

} // namespace ozlet
