#include "shell/fade.h"

#include "shell/app_state.h"
#include <QWidget>

#include "ui/animator.h"

namespace ozlet {

void fadeinout(AppState& s, QWidget* object, const QString& type) {
    if (object == nullptr)
        return;
    const double to = type == QLatin1String("out") ? 0.25 : 1.0;
    s.animator->animate(object, ui::Prop::Alpha, to, 2000);
}

} // namespace ozlet
