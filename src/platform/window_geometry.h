#pragma once

class QWidget;

namespace ozlet {

class Settings;

// The main window comes back where and as large as it was: Qt's saved geometry, kept in the
// settings file under window/geometry, put back within the screen it shows on.

// Restores the saved geometry; false (the window left as it is) when there is none or it
// cannot be read.
bool restoreWindowGeometry(QWidget& window, const Settings& settings);
// Saves the window's geometry.
void saveWindowGeometry(const QWidget& window, Settings& settings);
// Shrinks the window to the available area of the screen it lies on (the one under its centre)
// and moves it inside.
void keepOnScreen(QWidget& window);

} // namespace ozlet
