/*
 * Fills, shows and closes the about and license panels, writes the support mail and hands web
 * pages to the system. setupabout and setuplicensescreen only connect the buttons and text areas;
 * loadabout and setuplicense put in the text each time a panel is opened. Mail and web links both
 * leave through openOutside, which does nothing without a launcher.
 */
#include "link/info_screens.h"

#include <QFile>
#include <QScrollBar>
#include <QUrl>
#include <QtGlobal>

#include "platform/launcher.h"
#include "platform/platform.h"
#include "screens/about_panel.h"
#include "screens/license_panel.h"
#include "screens/webview_panel.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/message_box.h"
#include "shell/texts.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_area.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

const QString kAboutTab = QStringLiteral("aboutTab");

// The operator's website as the texts name it: its web host.
QString website(const AppState& s) {
    return s.platform.settings->host(Settings::Role::Web);
}

// The app's version, the toolkit's, the OS version and the network type.
QString versionLine(const AppState& s) {
    return s.appversion + QLatin1String(" ( ") + QString::fromLatin1(qVersion()).left(4) +
           QLatin1String(", ") + s.myosversion + QLatin1String(" ) ") + s.nettype;
}

QString companyHtml(const AppState& s) {
    const QString style = QStringLiteral("font-family: Arial; color: #666666;");
    // The texts are escaped after the host is filled in, so neither can add markup. One arg call
    // with all four values replaces them in a single pass: a "%1" inside a text is not taken for a
    // placeholder.
    return QStringLiteral("<p style=\"%1 font-size: 24px; font-weight: bold; margin: 0;\">%2</p>"
                          "<p style=\"%1 font-size: 20px; margin-top: 4px;\">%3<br><br>%4</p>")
        .arg(style, fixedtext::aboutHeading.toHtmlEscaped(),
             fillMsg(fixedtext::aboutCompany, website(s)).toHtmlEscaped(),
             fixedtext::aboutTrademark.toHtmlEscaped());
}

QString licenseHtml(const AppState& s) {
    QFile file(QStringLiteral(":/ozlet/license.html"));
    // Without the resource the result is a null text and the license area stays blank.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The resource is markup itself, so only the host put into it is escaped.
    return fillMsg(QString::fromUtf8(file.readAll()), website(s).toHtmlEscaped());
}

// A mail link whose parts are percent-encoded whole, line breaks as CR LF, so that no character
// of a user name can end the subject or add a field.
QUrl mailLink(const QString& address, const QString& subject, const QString& body) {
    QString lines = body;
    // Going to bare line feeds first stops an existing CR LF from turning into CR CR LF in the
    // next step.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // A subject of "a&body=b" is sent as "a%26body%3Db" and stays one field. Only the address
    // keeps its "@" readable.
    const QByteArray link = QByteArrayLiteral("mailto:") +
                            QUrl::toPercentEncoding(address, QByteArrayLiteral("@")) +
                            QByteArrayLiteral("?subject=") + QUrl::toPercentEncoding(subject) +
                            QByteArrayLiteral("&body=") + QUrl::toPercentEncoding(lines);
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

// A page the browser may be handed: http or https, with a host.
bool isWebPage(const QString& url) {
    if (!isOpenableUrl(url))
        return false;
    // An address that can be opened may still have another scheme, such as mailto, and that is
    // turned down here.
    const QString scheme = QUrl(url, QUrl::StrictMode).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void openOutside(AppState& s, const QUrl& url) {
    if (s.platform.launcher != nullptr)
        s.platform.launcher->openUrl(url);
}

void showOnTop(QWidget* panel) {
    ui::show(panel);
    ui::raise(panel);
}

} // namespace

void loadabout(AppState& s) {
    AboutPanel* panel = s.aboutTab;
    showOnTop(panel);
    panel->aboutTxt->clear();
    // Uses nettype as it stands on opening, ahead of the network calls below.
    panel->aboutCreditTxt1->setText(versionLine(s));
    panel->aboutTxt->setHtml(companyHtml(s));
    getmyinfo(s);
    s.localIP = findIPAddress(s);
    updateNetworkInfo(s);
}

void closeabout(AppState& s) {
    ui::hide(s.aboutTab);
}

void emailhelp(AppState& s, const QString& extra) {
    // The flag set by enablebusiness decides who gets the mail: refemail when it is on, the
    // support address otherwise.
    const QString address = s.businessversion ? s.refemail : supportAddress(s);
    const QString subject = fillMsg(fixedtext::supportSubject, s.user, s.appversion);
    const QString body = fillMsg(fixedtext::supportBody, s.user, s.appversion) + extra;
    openOutside(s, mailLink(address, subject, body));
}

void enablebusiness(AppState& s, bool enable) {
    s.businessversion = enable;
    // Reseller mode would fetch the reseller's address here; nothing turns it on.
    AboutTabCaptions& captions = s.captions.aboutTab;
    captions.aboutHelpContentTxt =
        englishCaptionOf(s, kAboutTab, QStringLiteral("aboutHelpContentTxt"));
    captions.aboutButEmailHelp =
        englishCaptionOf(s, kAboutTab, QStringLiteral("aboutButEmailHelp"));
    // Both captions have to be stored first, since this call gets only the tab's name.
    applyCaptions(s, kAboutTab);
}

void at_render(ui::TextArea* area) {
    // Runs on every render signal of the text area, so the flags are written only when they
    // differ. Without interaction the text cannot be selected and its links cannot be clicked.
    if (area->textInteractionFlags() != Qt::NoTextInteraction)
        area->setTextInteractionFlags(Qt::NoTextInteraction);
}

void setupabout(AppState& s) {
    AboutPanel* panel = s.aboutTab;
    // Call this once: a second call would connect the buttons again, and one click would then open
    // two mails. The handlers keep a reference to s, which must outlive the panel.
    QObject::connect(panel->aboutClose, &ui::Button::clicked, panel, [&s] { closeabout(s); });
    QObject::connect(panel->aboutButEmailHelp, &ui::Button::clicked, panel, [&s] { emailhelp(s); });
    ui::TextArea* text = panel->aboutTxt;
    QObject::connect(text, &ui::TextArea::rendered, text, [text] { at_render(text); });
}

void setuplicense(AppState& s) {
    LicensePanel* panel = s.licenseTab;
    showOnTop(panel);
    panel->licenseTxt->setHtml(licenseHtml(s));
    // Comes after setHtml, so a license scrolled down earlier opens at its top again.
    panel->licenseTxt->verticalScrollBar()->setValue(0);
}

void licenseAccept(AppState& s) {
    ui::hide(s.licenseTab);
}

void setuplicensescreen(AppState& s) {
    // This one only connects the signals and, like setupabout, must run once; setuplicense is the
    // one that shows the panel.
    LicensePanel* panel = s.licenseTab;
    QObject::connect(panel->licenseOK, &ui::Button::clicked, panel, [&s] { licenseAccept(s); });
    ui::TextArea* text = panel->licenseTxt;
    QObject::connect(text, &ui::TextArea::rendered, text, [text] { at_render(text); });
}

void openwebview(AppState& s, const QString& url) {
    // The page goes to the launcher and webviewTab is not shown. An address that isWebPage refuses
    // is dropped without a message.
    if (isWebPage(url))
        openOutside(s, QUrl(url, QUrl::StrictMode));
}

void closewebview(AppState& s) {
    ui::hide(s.webviewTab);
}

} // namespace ozlet
