#pragma once

#include <QFont>
#include <QString>
#include <functional>

#include "widgets/scroll_list_base.h"

namespace ozlet {

// The handler a selection reaches: row index, press x and press y in the row.
using RowSelected = std::function<void(int index, int x, int y)>;

// A row of one line of text; selected by holding, it tints itself and reports.
class PlainRow : public ScrollListRow {
public:
    PlainRow(int w, int h, ScrollListBase& list, int index, const QString& text,
             RowSelected selected);

    const QString& text() const { return m_text; }

    void paint(QPainter& painter) override;
    void selectItem() override;

private:
    QString m_text;
    RowSelected m_selected;
};

// A touch list of plain rows showing one text field of each record.
class PlainScrollList : public ScrollListBase {
    Q_OBJECT
public:
    PlainScrollList(Clock& clock, Timers& timers, int w, int h, int itemh,
                    const RecordList& records, const QString& field, ListParams params,
                    RowSelected selected = {});

protected:
    std::unique_ptr<ScrollListRow> createRow(int index, const Record& record) override;

private:
    QString m_field;
    RowSelected m_selected;
};

} // namespace ozlet
