#pragma once

#include <QString>

namespace ozlet {

struct AppState;

namespace ui {
class TextArea;
}

// The about screen, the support mail, the licence screen and the web view.

// Opens the about screen: the version line, the company text, the own addresses and port.
void loadabout(AppState& s);
void closeabout(AppState& s);
// Hands the system a support mail about the user and the app version, extra ending its body.
void emailhelp(AppState& s, const QString& extra = QString());
// Reseller mode on or off; the about screen's help line and mail button go back to the
// operator's support address. (Nothing turns reseller mode on.)
void enablebusiness(AppState& s, bool enable = false);
// Each time a text area renders, its text stays unselectable.
void at_render(ui::TextArea* area);
// Start-up, once: the about screen's buttons and text area wired.
void setupabout(AppState& s);

// Opens the licence agreement over the sign-up screen; OK closes it.
void setuplicense(AppState& s);
void licenseAccept(AppState& s);
// Start-up, once: the licence screen's OK and text area wired.
void setuplicensescreen(AppState& s);

// The system browser is the web view: an http or https URL with a host is handed to it, any
// other text reaches nothing.
void openwebview(AppState& s, const QString& url);
// Hides the web view screen if it shows.
void closewebview(AppState& s);

} // namespace ozlet
