/*
 * Builds the busy view from one loading widget that fills its parent, so the view places nothing
 * by hand.
 */
#include "brisora/ui/views/LoadingView.h"

#include "brisora/ui/widgets/LoadingWidget.h"

namespace brisora::ui::views {

std::shared_ptr<LoadingView> LoadingView::create() {
    auto view = std::make_shared<LoadingView>();
    view->widget = widgets::LoadingWidget::create();
    view->widget->setFillParent(true);
    view->addActor(view->widget);
    return view;
}

}  // namespace brisora::ui::views
