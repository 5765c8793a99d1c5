// A widget that lets the mouse through leaves a click to the widget beneath it, as the toolkit
// delivers a real click to the window (the viewer's notices over its panes).
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/core/application.h"
#include "platform/gui/form.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"
#include "platform/gui/qt/native_widget.h"

namespace platform {
namespace {

TEST(ClickThrough, AClickOnAWidgetThatLetsItThroughReachesTheOneBeneath) {
  Form form;
  form.SetClientSize(200, 100);
  ImageView pane(&form, &form);
  pane.SetBounds(0, 0, 200, 100);
  int clicks = 0;
  pane.OnClick = [&](ImageView&) { ++clicks; };
  Panel notice(&form, &form);
  notice.SetBounds(50, 40, 100, 20);
  form.Show();
  QWindow* window = form.NativeWidget().widget->windowHandle();
  ASSERT_TRUE(window);
  ASSERT_TRUE(ProcessEventsUntil([&] { return window->isExposed(); }, 5000));
  const QPoint onTheNotice(100, 50);

  QTest::mouseClick(window, Qt::LeftButton, {}, onTheNotice);
  EXPECT_EQ(clicks, 0) << "the notice takes the click";
  notice.SetClickThrough(true);
  QTest::mouseClick(window, Qt::LeftButton, {}, onTheNotice);
  EXPECT_EQ(clicks, 1) << "the click goes through the notice to the pane";
}

}  // namespace
}  // namespace platform
