#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ozlet::ui {

class StageItem;

// The base of every screen and pop-up: a widget of named controls at fixed design-pixel
// geometry, shown and hidden by its owner. The objectName is the panel's name, so tests and
// the stage find it by that name. Transparent unless given a background. Tab walks its controls
// and comes round again past the last one. A form names its first field: it takes the focus
// whenever the panel shows, and when a panel that held the focus hides, the topmost form still
// shown takes it back, so the keyboard always types somewhere.
class ScreenPanel : public QWidget {
    Q_OBJECT
public:
    explicit ScreenPanel(const QString& name, QWidget* parent = nullptr);
    ScreenPanel(const QString& name, int width, int height, QWidget* parent = nullptr);

    // Fills the panel with a colour (an invalid colour makes it transparent again).
    void setBackground(const QColor& color);
    // The item that carries the panel on the stage, or null before it is placed there.
    StageItem* item() const;

    // The field that takes the focus when the panel shows; null for none.
    void setFirstField(QWidget* field) { m_firstField = field; }
    QWidget* firstField() const { return m_firstField; }
    // Puts the focus into the first field, if there is one that can take it.
    bool focusFirstField();

    void setVisible(bool visible) override;

    // Creates a child control with its objectName set; T is any kit control or QWidget.
    template <class T> T* make(const QString& name, int x, int y, int w, int h) {
        auto* c = new T(this);
        c->setObjectName(name);
        c->setGeometry(x, y, w, h);
        return c;
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Hands the focus to the topmost other form on the stage that shows.
    void passFocusOn();

    QColor m_background;
    QPointer<QWidget> m_firstField;
};

} // namespace ozlet::ui
