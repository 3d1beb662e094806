#include "ui/theme.h"

#include "ui/button.h"

namespace ozlet::ui {

void skinButton(Button* button) {
    button->setSkins(SkinUp, SkinOver, SkinDown);
}

} // namespace ozlet::ui
