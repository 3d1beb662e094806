#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "model/record_list.h"
#include "model/row_fields.h"
#include "ui/text_format.h"

namespace ozlet::ui {

// A list of rows bound to a RecordList, each row showing one text field of its record (and,
// when asked, a picture named by another field), with at most one selected row. A press
// highlights the row under it; the release selects that row (or clears the selection when no
// row is under it) and then reports clicked(). A press that moves farther than TapTolerance is
// a drag: it scrolls, and its release chooses nothing. The row under the pointer is
// highlighted too, and with the focus the arrow keys move that highlight (scrolling it into
// sight) and Enter or Space chooses it as a release would. Hidden, it serves as a plain
// selection list over its records.
class ListView : public QWidget {
    Q_OBJECT
public:
    // Design pixels a press may wander and still count as a tap.
    static constexpr int TapTolerance = 10;

    // A feature's own handling of a press, its moves and its release (vertical positions in
    // the panel's design pixels) and of wheel notches (positive: towards the top), in place of
    // the view's own drag and wheel scrolling. The row choice on release stays the view's.
    struct TouchHandlers {
        std::function<void(double y)> begin;
        std::function<void(double y)> move;
        std::function<void(double y)> end;
        std::function<void(int notches)> wheel;
    };

    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // The list must outlive the binding (unbind() or the view's end).
    void bind(RecordList* list, const QString& labelField = rowfield::label);
    void unbind();
    RecordList* list() const { return m_list; }
    int length() const { return m_list != nullptr ? m_list->length() : 0; }

    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }

    // -1 when no row is selected; an index outside the list clears the selection.
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    void clearSelection() { setSelectedIndex(-1); }
    // The selected record, an empty one when none is selected.
    Record selectedItem() const;

    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return m_format; }
    // The list's background and the skin of a pressed or selected row ("" for none).
    void setSkins(const QString& listSkin, const QString& cellSkin);
    // The pressed or selected row's skin multiplied by a colour (invalid: drawn as it is).
    void setCellTint(const QColor& tint);
    const QColor& cellTint() const { return m_cellTint; }
    // The skin of the other rows ("" for none).
    void setRowSkin(const QString& rowSkin);
    // Each row shows, left of its text, the picture whose name its field holds: the pattern
    // with "%1" replaced by that name. An empty field shows no pictures.
    void setIconField(const QString& field, const QString& pathPattern);

    // How far the content is scrolled up, in design pixels: never past the content, so at most
    // the rows' height less the view's.
    double scrollPosition() const { return m_scroll; }
    void setScrollPosition(double position);
    double maxScrollPosition() const;

    void setTouchHandlers(TouchHandlers handlers);

    // The highlighted row (under the pointer or moved to by the keys), -1 when none.
    int highlightedIndex() const { return m_highlight; }
    void setHighlightedIndex(int index);
    // Lines between rows; an invalid colour draws none.
    void setSeparatorColor(const QColor& color);

    // The row under a point of the view, -1 when none.
    int rowAt(const QPoint& pos) const;
    QRect rowRect(int index) const;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void listChanged();
    double panelY(const QPointF& local) const;

    RecordList* m_list = nullptr;
    int m_handle = 0;
    QString m_labelField = rowfield::label;
    int m_rowHeight = 48;
    int m_selected = -1;
    int m_pressed = -1;
    int m_highlight = -1;
    QColor m_separator;
    TextFormat m_format;
    QString m_listSkin;
    QString m_cellSkin;
    QColor m_cellTint;
    QString m_rowSkin;
    QString m_iconField;
    QString m_iconPattern;
    double m_scroll = 0;
    TouchHandlers m_handlers;
    bool m_touching = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    double m_lastY = 0;
    int m_wheelRest = 0;
};

} // namespace ozlet::ui
