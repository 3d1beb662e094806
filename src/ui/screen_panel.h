#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace ozlet::ui {

class StageItem;

// The base of every screen and pop-up: a widget of named controls at fixed design-pixel
// geometry, shown and hidden by its owner. The objectName is the panel's name, so tests and
// the stage find it by that name. Transparent unless given a background. Tab walks its controls
// and comes round again past the last one.
class ScreenPanel : public QWidget {
    Q_OBJECT
public:
    explicit ScreenPanel(const QString& name, QWidget* parent = nullptr);
    ScreenPanel(const QString& name, int width, int height, QWidget* parent = nullptr);

    // Fills the panel with a colour (an invalid colour makes it transparent again).
    void setBackground(const QColor& color);
    // The item that carries the panel on the stage, or null before it is placed there.
    StageItem* item() const;

    // Creates a child control with its objectName set; T is any kit control or QWidget.
    template <class T> T* make(const QString& name, int x, int y, int w, int h) {
        auto* c = new T(this);
        c->setObjectName(name);
        c->setGeometry(x, y, w, h);
        return c;
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QColor m_background;
};

} // namespace ozlet::ui
