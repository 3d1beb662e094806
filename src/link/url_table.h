#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "link/link_state.h"
#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The base URLs every request is addressed to. They start from the host settings at every run
// and are replaced from the server's urls.php after each login and hourly; never stored.

// Sets the thirteen fields to their defaults (a base URL override from the settings replaces a
// field's default whole).
void seturls(AppState& s);

// While netconnected: fetches urls.php (from the https form of homeurl) on a fresh request.
void geturls(AppState& s);

// Replaces the table from a urls.php answer: the XML from its first "<", each `url` child of
// the root in turn, so the last one decides; a missing attribute empties its field. A base
// that is not an http(s) URL, or an http base for a field that is https by default, keeps the
// field as it was (loopback hosts excepted). An answer that is not well-formed changes nothing.
void goturls(AppState& s, const QString& answer);

// A failed refresh is ignored: the table keeps its values.
void goturlsIO(AppState& s, TransportError failure);

// The table's fields of the app state in table order: every field, or the eleven base URLs
// alone (leaving out the two script names handed to the media server).
QList<QString LinkState::*> urlFields(bool basesOnly = false);
// Their names, as the app state and the settings overrides name them, in the same order.
QStringList urlFieldNames(bool basesOnly = false);
// The base URLs as they stand now, in table order.
QStringList urlBases(const AppState& s);

// The port a request on one of the table's bases goes to when it carries a credential and is
// upgraded to https: the secure port of the field's own role (web, activity or status) while
// the base is on that role's host, else as securePortForUrl gives for the base.
int securePort(const AppState& s, QString LinkState::*base);
// The same for any URL: the secure port of the first role, in table order, whose host is the
// URL's host; -1 (https's own) on any other host.
int securePortForUrl(const AppState& s, const QString& url);

// True when the URL has the scheme, host and port of uploadurl or homeurls: only such media
// addresses are fetched, played or given the download credentials.
bool isOperatorMediaUrl(const AppState& s, const QString& url);

// The https form of a base URL: http upgraded on the port securePortForUrl gives; https,
// loopback and other schemes unchanged.
QString secureBase(const AppState& s, const QString& base);

} // namespace ozlet
