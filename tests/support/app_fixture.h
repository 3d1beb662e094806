#pragma once

#include "fake_alerts.h"
#include "fake_platform.h"
#include "fake_server.h"
#include "link/url_table.h"
#include "shell/app_state.h"
#include "shell/panels.h"
#include "ui/stage.h"

namespace ozlet::test {

// The app on the fake platform services with its alerts recorded. The state is declared before
// the stage so that it outlives it: the panels' list views let go of its lists as they go.
struct AppFixture {
    FakePlatform fp;
    FakeAlerts& alerts = fp.alerts;
    AppState s{fp.platform()};
    ui::Stage stage;
};

// The same with every panel and main-window control on the stage from the start.
struct PanelsFixture : AppFixture {
    PanelsFixture() { createPanels(s, stage); }
};

// A fake operator server for a fixture to derive from ahead of AppFixture, so that the server is
// up before the app is built and still up while it is taken down.
struct OperatorServerFirst {
    FakeOperatorServer server;
};

// Points the operator bases of the URL table at the fake server's "client/" folder; withAuth
// adds the two sign-in bases.
inline void pointOperatorBasesAt(FakeSettings& settings, const FakeOperatorServer& server,
                                 bool withAuth = false) {
    for (const QString& field : urlFieldNames(!withAuth))
        settings.setBaseOverride(field, server.url(QStringLiteral("client/")));
}

} // namespace ozlet::test
