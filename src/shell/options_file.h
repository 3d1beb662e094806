#pragma once

#include <QString>
#include <QtGlobal>

namespace ozlet {

struct AppState;

// Writes the options file whole from the current fields (atomically: a failed write keeps the
// old file and does not stop the caller).
void saveoptions(AppState& s);
// Reads the options file when it exists and applies it through gotoptions.
void loadsavedoptions(AppState& s);
// Applies the text of an options file; a text that is not well-formed XML applies nothing.
void gotoptions(AppState& s, const QString& text);

// A poll interval as the file and the options screen read it: a whole number (the fraction
// cut; empty text or no number gives 0), raised to the floor.
qint32 intervalFrom(const QString& text, qint32 floor);

} // namespace ozlet
