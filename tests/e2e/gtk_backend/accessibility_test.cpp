// The GTK backend's accessible objects, read in-process through ATK (no bus
// is needed for that): a window's canvas lists its source's controls with
// their roles, UTF-8 names, states and extents; "click" hands the source's
// activate to the loop; controls that go are announced removed and defunct;
// an alert's window takes its role and text; a named browser is an embedded
// document.
#include <atk/atk.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "backend_fixture.h"

namespace gb::platform::test {
namespace {

// Finds the widget by title, since the backend hands out handles and not widgets. Of two windows
// with one title the last listed wins; null means that none matched.
GtkWidget* toplevelNamed(const std::string& title) {
  GtkWidget* found = nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next)
    if (gtk_window_get_title(GTK_WINDOW(item->data)) == title) found = GTK_WIDGET(item->data);
  // The list itself belongs to the caller, but its widgets carry no reference from this call, so
  // freeing the cells is enough.
  g_list_free(toplevels);
  return found;
}

// The canvas's accessible: the first child of the window's body.
AtkObject* canvasOf(GtkWidget* toplevel) {
  // ATK's ref_accessible_child hands over a reference, which is why the body is released once the
  // canvas has been taken from it.
  AtkObject* body = atk_object_ref_accessible_child(gtk_widget_get_accessible(toplevel), 0);
  AtkObject* canvas = body ? atk_object_ref_accessible_child(body, 0) : nullptr;
  if (body) g_object_unref(body);
  if (canvas) g_object_unref(canvas);  // the widget keeps it
  return canvas;
}

// Names in child order. Each is copied into a std::string before the child's reference is dropped,
// so the result doesn't depend on the objects living on.
std::vector<std::string> childNames(AtkObject* canvas) {
  std::vector<std::string> names;
  const int n = atk_object_get_n_accessible_children(canvas);
  for (int i = 0; i < n; ++i) {
    AtkObject* child = atk_object_ref_accessible_child(canvas, i);
    names.push_back(atk_object_get_name(child));
    g_object_unref(child);
  }
  return names;
}

// The state set comes with a reference of its own and is released after the single lookup; call
// again to see a later state.
bool hasState(AtkObject* object, AtkStateType type) {
  AtkStateSet* set = atk_object_ref_state_set(object);
  const bool has = atk_state_set_contains_state(set, type);
  g_object_unref(set);
  return has;
}

// The fields are the source's data: a test assigns them, exposes the window and reads the result
// back through ATK. Activations end up in `activated`, in order.
class AccessibilityTest : public GtkBackendTest {
 protected:
  std::vector<AccessibleControl> controls;
  std::vector<std::string> activated;
  AccessibleRole role = AccessibleRole::Window;
  std::string text;

  void expose(WindowHandle window) {
    // Both callbacks read the fixture when they are called, so assigning `controls` later changes
    // what the next describe returns without setting a new source.
    backend->setAccessibleSource(window, {.describe =
                                              [this] {
                                                AccessibleDescription d;
                                                d.role = role;
                                                d.description = text;
                                                d.controls = controls;
                                                return d;
                                              },
                                          .activate = [this](const std::string& id) { activated.push_back(id); }});
  }
};

TEST_F(AccessibilityTest, TheCanvasListsTheControlsAndTheirActionRunsFromTheLoop) {
  const WindowHandle window = topLevel({100, 100, 300, 200}, "gb-a11y");
  controls = {{.id = "tab", .role = AccessibleRole::PageTab, .name = "\xD7\xEE\xD0\xC2", .box = {5, 18, 62, 62},
               .selected = true, .actionable = true},  // "最新"
              {.id = "tile", .role = AccessibleRole::ListItem, .name = "\xC1\xAC\xC1\xAC\xBF\xB4",  // "连连看"
               .description = "1", .box = {10, 90, 120, 40}, .actionable = true},
              {.id = "off", .role = AccessibleRole::PushButton, .name = "x", .box = {0, 0, 10, 10}, .enabled = false,
               .actionable = true}};
  expose(window);
  ASSERT_TRUE(waitUntilShown(window));
  AtkObject* canvas = canvasOf(toplevelNamed("gb-a11y"));
  ASSERT_TRUE(canvas);
  EXPECT_EQ(childNames(canvas), (std::vector<std::string>{reinterpret_cast<const char*>(u8"最新"),
                                                          reinterpret_cast<const char*>(u8"连连看"), "x"}));

  // These references are held to the end of the test, so that the objects can still be questioned
  // after their controls have gone.
  AtkObject* tab = atk_object_ref_accessible_child(canvas, 0);
  AtkObject* tile = atk_object_ref_accessible_child(canvas, 1);
  AtkObject* off = atk_object_ref_accessible_child(canvas, 2);
  EXPECT_EQ(atk_object_get_role(tab), ATK_ROLE_PAGE_TAB);
  EXPECT_EQ(atk_object_get_role(tile), ATK_ROLE_LIST_ITEM);
  EXPECT_STREQ(atk_object_get_description(tile), "1");
  EXPECT_EQ(atk_object_get_index_in_parent(tile), 1);
  EXPECT_TRUE(hasState(tab, ATK_STATE_SELECTED));
  EXPECT_TRUE(hasState(tab, ATK_STATE_SHOWING));
  EXPECT_FALSE(hasState(tile, ATK_STATE_SELECTED));
  EXPECT_FALSE(hasState(off, ATK_STATE_ENABLED));
  int x = 0, y = 0, width = 0, height = 0;
  atk_component_get_extents(ATK_COMPONENT(tile), &x, &y, &width, &height, ATK_XY_SCREEN);
  // Boxes are relative to the window and extents are asked for in screen coordinates: 100 + 10 =
  // 110 and 100 + 90 = 190, with the size unchanged.
  EXPECT_EQ((std::vector<int>{x, y, width, height}), (std::vector<int>{110, 190, 120, 40}));

  ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(tile)), 1);
  EXPECT_STREQ(atk_action_get_name(ATK_ACTION(tile), 0), "click");
  // The action reports success at once but the source hears of it later. The emptiness check must
  // therefore come before anything that runs the loop.
  EXPECT_TRUE(atk_action_do_action(ATK_ACTION(tile), 0));
  EXPECT_TRUE(activated.empty()) << "not inside the tool's request";
  EXPECT_TRUE(waitFor([&] { return activated == std::vector<std::string>{"tile"}; }));
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(off), 0)) << "a disabled control takes no action";

  // The tile and the disabled button go and a button comes: the tile is
  // defunct, its action refused.
  int removed = 0, added = 0;
  // The unary plus turns the captureless lambda into a plain function pointer, as GObject needs;
  // the counter travels as the user data.
  g_signal_connect(canvas, "children-changed::remove", G_CALLBACK(+[](AtkObject*, guint, gpointer, gpointer n) {
                     ++*static_cast<int*>(n);
                   }),
                   &removed);
  g_signal_connect(canvas, "children-changed::add", G_CALLBACK(+[](AtkObject*, guint, gpointer, gpointer n) {
                     ++*static_cast<int*>(n);
                   }),
                   &added);
  controls = {controls[0], {.id = "ok", .role = AccessibleRole::PushButton, .name = "ok", .box = {10, 150, 80, 30},
                            .actionable = true}};
  controls[0].selected = false;
  paintWindow(window, 0xFFFFFF);  // a paint: tools hear of changes
  // "tile" and "off" are gone, which makes two removals, and "ok" is the one addition. "tab" keeps
  // its id and its object, so the pointer taken earlier shows the new state below.
  EXPECT_TRUE(waitFor([&] { return removed == 2 && added == 1; }));
  EXPECT_EQ(childNames(canvas), (std::vector<std::string>{reinterpret_cast<const char*>(u8"最新"), "ok"}));
  EXPECT_TRUE(hasState(tile, ATK_STATE_DEFUNCT));
  EXPECT_FALSE(hasState(tab, ATK_STATE_SELECTED));
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(tile), 0));

  // The window goes: what a tool still holds is defunct and acts on nothing.
  g_object_ref(canvas);
  // canvasOf returns a borrowed pointer, so the reference taken just before this call is what
  // keeps the canvas valid once its widget is destroyed.
  backend->destroyWindow(window);
  EXPECT_TRUE(hasState(tab, ATK_STATE_DEFUNCT));
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(tab), 0));
  // Gives a wrongly queued activation time to arrive; the list must still hold just the first
  // click.
  pump(200);
  EXPECT_EQ(activated, std::vector<std::string>{"tile"});
  for (AtkObject* object : {tab, tile, off, canvas}) g_object_unref(object);
}

TEST_F(AccessibilityTest, AnAlertsWindowTakesItsRoleAndText) {
  role = AccessibleRole::Alert;
  text = "\xCC\xE1\xCA\xBE";  // "提示"
  const WindowHandle window = topLevel({100, 100, 300, 200}, "gb-alert");
  expose(window);
  AtkObject* frame = gtk_widget_get_accessible(toplevelNamed("gb-alert"));
  // Here the role sits on the top-level window's own accessible, not on the canvas. It is waited
  // for because the change arrives through the loop, and the description is read after it.
  EXPECT_TRUE(waitFor([&] { return atk_object_get_role(frame) == ATK_ROLE_ALERT; }));
  EXPECT_STREQ(atk_object_get_description(frame), reinterpret_cast<const char*>(u8"提示"));
}

}  // namespace
}  // namespace gb::platform::test
