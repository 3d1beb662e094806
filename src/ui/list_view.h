#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "model/record_list.h"
#include "model/row_fields.h"
#include "ui/text_format.h"

namespace ozlet::ui {

// A list of rows bound to a RecordList, each row showing one text field of its record, with
// at most one selected row. A press highlights the row under it; the release selects that row
// (or clears the selection when no row is under it) and then reports clicked(). The row under
// the pointer is highlighted too, and with the focus the arrow keys move that highlight and
// Enter or Space chooses it as a release would. Hidden, it serves as a plain selection list
// over its records.
class ListView : public QWidget {
    Q_OBJECT
public:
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
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void listChanged();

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
};

} // namespace ozlet::ui
