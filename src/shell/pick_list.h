#pragma once

#include <QString>

#include "model/record_list.h"

class QWidget;

namespace ozlet {

struct AppState;

// Opens the platform's single-choice list over whatever screen asked for it. from (the origin
// tag) decides what a choice does: "Language", "profilecountry", "groupManageTab" or
// "jjconTab"; rows are copied, each shown by its label. destination is taken and not used.
// Opening another list replaces this one (a dialog still open for it is closed).
void getpicklist(AppState& s, const QString& title, const QString& from, const RecordList& rows,
                 QWidget* destination = nullptr, qint32 selected = 0);

// The dialog's choice: puts the index into the holder's list, then applies it.
void onPLSelected(AppState& s, qint32 index);

// Applies the holder's selected row by the origin tag; a row whose label or data is empty does
// nothing. A conference member that is no longer where the list found it is left alone.
void selectpicklist(AppState& s);

// Styles the holder's list and skins its Cancel button, once at start.
void setuppicklist(AppState& s);

} // namespace ozlet
