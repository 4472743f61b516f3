/*
 * Presents the controls painted on one GTK drawing area to assistive tools as separate ATK
 * objects. The canvas carries a CanvasLink, whose source describes the controls; refresh compares
 * that description with the present children, updates those that stay and announces those that
 * come or go. It runs when a tool counts the children, when it asks for one while the list is
 * empty, and from an idle callback after canvasChanged. Clicks asked for by a tool go back through
 * the link by control id.
 */
#include "platform/gtk/accessible_canvas.h"

#include <gtk/gtk-a11y.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "base/encoding.h"

namespace gb::platform {
namespace {

constexpr const char* kAccessibleKey = "gb-canvas-accessible";  // set once a tool made the canvas's accessible
constexpr const char* kRefreshKey = "gb-canvas-refresh";        // an idle refresh is due

// --- One control ------------------------------------------------------------------

struct ControlState {
  // The description as last taken from the source; the ATK callbacks answer from it without asking
  // the source again.
  AccessibleControl control;
  GtkWidget* canvas = nullptr;  // weak: null once the canvas is gone
  // Borrowed from the canvas, which deletes it in its finalizer. GObject clears the weak canvas
  // pointer earlier, at dispose, so check canvas before following link.
  const CanvasLink* link = nullptr;
  bool showing = false;
  bool defunct = false;
};

// GObject allocates this as plain zeroed memory and runs no C++ constructors, so the C++ state
// sits behind a pointer made in init and deleted in finalize. parent must stay the first member,
// or the casts between the types break.
struct GbControl {
  AtkObject parent;
  ControlState* state;
};
struct GbControlClass {
  AtkObjectClass parent_class;
};

// Declared ahead because the type registration below names both.
void gb_control_component_init(AtkComponentIface* iface);
void gb_control_action_init(AtkActionIface* iface);

G_DEFINE_TYPE_WITH_CODE(GbControl, gb_control, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, gb_control_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, gb_control_action_init))

ControlState& stateOf(gpointer object) { return *reinterpret_cast<GbControl*>(object)->state; }

AtkRole atkRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::PageTab: return ATK_ROLE_PAGE_TAB;
    case AccessibleRole::ListItem: return ATK_ROLE_LIST_ITEM;
    case AccessibleRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case AccessibleRole::Image: return ATK_ROLE_IMAGE;
    case AccessibleRole::Alert: return ATK_ROLE_ALERT;
    case AccessibleRole::Label: return ATK_ROLE_LABEL;
    case AccessibleRole::Window: return ATK_ROLE_PANEL;
  }
  return ATK_ROLE_UNKNOWN;
}

bool selectable(AccessibleRole role) { return role == AccessibleRole::PageTab || role == AccessibleRole::ListItem; }

// Shown on screen: the canvas is mapped and the control's box lies in it.
bool isShowing(const ControlState& state) {
  if (!state.canvas || !gtk_widget_get_mapped(state.canvas)) return false;
  const Rect& box = state.control.box;
  // Partial overlap is enough: a box at left -20 with width 30 ends at 10 and shows, while with
  // width 20 it ends at 0 and does not. On a canvas 300 wide, a box starting at 300 is outside.
  return box.left + box.width > 0 && box.top + box.height > 0 &&
         box.left < gtk_widget_get_allocated_width(state.canvas) &&
         box.top < gtk_widget_get_allocated_height(state.canvas);
}

void gb_control_init(GbControl* self) { self->state = new ControlState; }

void gb_control_finalize(GObject* object) {
  ControlState* state = reinterpret_cast<GbControl*>(object)->state;
  // The canvas holds the address of state->canvas and would write null there when it goes, so the
  // registration must end before the state is deleted. For the same reason a ControlState must not
  // be moved or copied while registered.
  if (state->canvas) g_object_remove_weak_pointer(G_OBJECT(state->canvas), reinterpret_cast<gpointer*>(&state->canvas));
  delete state;
  G_OBJECT_CLASS(gb_control_parent_class)->finalize(object);
}

AtkStateSet* gb_control_ref_state_set(AtkObject* object) {
  AtkStateSet* set = atk_state_set_new();
  const ControlState& state = stateOf(object);
  // A tool may hold the object after its control or canvas has gone; it then gets the defunct
  // state alone, and nothing from the stale description.
  if (state.defunct || !state.canvas) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  const AccessibleControl& c = state.control;
  if (c.enabled) {
    atk_state_set_add_state(set, ATK_STATE_ENABLED);
    atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
  }
  if (c.actionable) atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
  if (selectable(c.role)) atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
  if (c.selected) atk_state_set_add_state(set, ATK_STATE_SELECTED);
  if (c.focused) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  // Visible and showing differ: a control whose box lies outside the canvas is still visible but
  // not showing.
  if (gtk_widget_is_visible(state.canvas)) atk_state_set_add_state(set, ATK_STATE_VISIBLE);
  if (isShowing(state)) atk_state_set_add_state(set, ATK_STATE_SHOWING);
  return set;
}

// Defined further down, since it needs the canvas accessible's list of children.
gint gb_control_get_index_in_parent(AtkObject* object);

void gb_control_class_init(GbControlClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = gb_control_finalize;
  ATK_OBJECT_CLASS(klass)->ref_state_set = gb_control_ref_state_set;
  ATK_OBJECT_CLASS(klass)->get_index_in_parent = gb_control_get_index_in_parent;
}

void gb_control_get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                            AtkCoordType coordinates) {
  const ControlState& state = stateOf(component);
  const Rect& box = state.control.box;
  *x = box.left;
  *y = box.top;
  *width = box.width;
  *height = box.height;
  // The box is already relative to the canvas, the parent of the control, so parent coordinates
  // need no shift. An unrealized canvas has no window to measure from, and the plain box is
  // returned.
  if (!state.canvas || coordinates == ATK_XY_PARENT) return;
  GdkWindow* canvasWindow = gtk_widget_get_window(state.canvas);
  if (!canvasWindow) return;
  int originX = 0, originY = 0;
  gdk_window_get_origin(canvasWindow, &originX, &originY);
  if (coordinates == ATK_XY_WINDOW) {
    int topX = 0, topY = 0;
    if (GdkWindow* top = gtk_widget_get_window(gtk_widget_get_toplevel(state.canvas))) gdk_window_get_origin(top, &topX, &topY);
    // With the canvas at screen x 500 and the top-level window at 480, the shift is 20, so a box
    // at 10 gives 30 in window coordinates and 510 in screen coordinates.
    originX -= topX;
    originY -= topY;
  }
  *x += originX;
  *y += originY;
}

void gb_control_component_init(AtkComponentIface* iface) { iface->get_extents = gb_control_get_extents; }

// A disabled control still lists its click; gb_control_do_action is what refuses it.
gint gb_control_get_n_actions(AtkAction* action) { return stateOf(action).control.actionable ? 1 : 0; }

const gchar* gb_control_get_action_name(AtkAction* action, gint i) {
  return i == 0 && stateOf(action).control.actionable ? "click" : nullptr;
}

// Handed to the loop: the tool's request returns first, and whatever the
// click opens or closes happens outside it.
gboolean gb_control_do_action(AtkAction* action, gint i) {
  const ControlState& state = stateOf(action);
  if (i != 0 || state.defunct || !state.canvas || !state.control.actionable || !state.control.enabled) return FALSE;
  // Passes the id, not the object, so the click does not depend on this accessible living on. TRUE
  // means handed over, not carried out.
  state.link->activateLater(state.control.id);
  return TRUE;
}

void gb_control_action_init(AtkActionIface* iface) {
  iface->get_n_actions = gb_control_get_n_actions;
  iface->get_name = gb_control_get_action_name;
  iface->do_action = gb_control_do_action;
}

// --- The canvas ---------------------------------------------------------------------

struct GbCanvas {
  GtkDrawingArea parent;
  CanvasLink* link;
};
struct GbCanvasClass {
  GtkDrawingAreaClass parent_class;
};

struct GbCanvasAccessible {
  GtkWidgetAccessible parent;
  // Holds one reference to each child, released by refresh or dropChildren.
  std::vector<AtkObject*>* children;
};
struct GbCanvasAccessibleClass {
  GtkWidgetAccessibleClass parent_class;
};

G_DEFINE_TYPE(GbCanvasAccessible, gb_canvas_accessible, GTK_TYPE_WIDGET_ACCESSIBLE)
G_DEFINE_TYPE(GbCanvas, gb_canvas, GTK_TYPE_DRAWING_AREA)

const CanvasLink* linkOf(GtkWidget* canvas) { return canvas ? reinterpret_cast<GbCanvas*>(canvas)->link : nullptr; }

std::vector<AtkObject*>& childrenOf(AtkObject* accessible) {
  return *reinterpret_cast<GbCanvasAccessible*>(accessible)->children;
}

void markDefunct(AtkObject* child) {
  ControlState& state = stateOf(child);
  if (state.defunct) return;
  // Set before the signal, so a listener that reads the states back already finds the object
  // defunct. The check above keeps a second call silent.
  state.defunct = true;
  atk_object_notify_state_change(child, ATK_STATE_DEFUNCT, TRUE);
}

// The caller takes over the new object's single reference and must put it in the children list.
// Nothing is announced here; refresh does that once the list is complete.
AtkObject* newChild(AtkObject* parent, GtkWidget* canvas, const AccessibleControl& control) {
  auto* child = ATK_OBJECT(g_object_new(gb_control_get_type(), nullptr));
  ControlState& state = stateOf(child);
  state.control = control;
  state.canvas = canvas;
  state.link = linkOf(canvas);
  g_object_add_weak_pointer(G_OBJECT(canvas), reinterpret_cast<gpointer*>(&state.canvas));
  // Needs canvas and control set first. The result is the baseline update compares with, so a
  // first refresh without change sends no signal.
  state.showing = isShowing(state);
  atk_object_set_parent(child, parent);
  atk_object_set_role(child, atkRole(control.role));
  atk_object_set_name(child, gbkToUtf8(control.name).c_str());
  atk_object_set_description(child, gbkToUtf8(control.description).c_str());
  return child;
}

// Takes the control's new look, telling the tools what changed.
void update(AtkObject* child, const AccessibleControl& control) {
  ControlState& state = stateOf(child);
  // Copied before the overwrite, because the comparisons need the old values, while listeners
  // called during the signals must read the new ones.
  const AccessibleControl old = state.control;
  state.control = control;
  if (old.role != control.role) atk_object_set_role(child, atkRole(control.role));
  if (old.name != control.name) atk_object_set_name(child, gbkToUtf8(control.name).c_str());
  if (old.description != control.description)
    atk_object_set_description(child, gbkToUtf8(control.description).c_str());
  const auto notify = [&](bool before, bool now, AtkStateType type) {
    if (before != now) atk_object_notify_state_change(child, type, now);
  };
  notify(old.enabled, control.enabled, ATK_STATE_ENABLED);
  notify(old.selected, control.selected, ATK_STATE_SELECTED);
  notify(old.focused, control.focused, ATK_STATE_FOCUSED);
  // Compared with a stored flag rather than the old box, since mapping or resizing the canvas
  // changes it while the control stays the same.
  const bool showing = isShowing(state);
  notify(state.showing, showing, ATK_STATE_SHOWING);
  state.showing = showing;
}

// A top-level window's GtkWindow takes an alert's role and text.
void describeToplevel(GtkWidget* canvas, const AccessibleDescription& description) {
  const CanvasLink* link = linkOf(canvas);
  GtkWidget* toplevel = link && link->ownToplevel ? link->ownToplevel() : nullptr;
  // Other roles leave the GtkWindow as it is, and so does a canvas whose link names no top-level
  // window of its own.
  if (!toplevel || description.role != AccessibleRole::Alert) return;
  AtkObject* window = gtk_widget_get_accessible(toplevel);
  atk_object_set_role(window, ATK_ROLE_ALERT);
  atk_object_set_description(window, gbkToUtf8(description.description).c_str());
  // An empty name would wipe the window's accessible name, so it is skipped.
  if (!description.name.empty()) atk_object_set_name(window, gbkToUtf8(description.name).c_str());
}

AccessibleDescription describe(GtkWidget* canvas) {
  const CanvasLink* link = linkOf(canvas);
  // A missing link, source or describe function yields a description without controls, which makes
  // refresh remove all children.
  const AccessibleSource* source = link && link->source ? link->source() : nullptr;
  return source && source->describe ? source->describe() : AccessibleDescription{};
}

// The children as the source describes them now: the ones that stay keep
// their objects; those gone are announced removed, then the new ones added.
void refresh(AtkObject* accessible) {
  GtkWidget* canvas = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
  if (!canvas) return;
  const AccessibleDescription description = describe(canvas);
  describeToplevel(canvas, description);
  std::vector<AtkObject*>& old = childrenOf(accessible);
  std::vector<AtkObject*> next;
  // Marks old children already matched, so two controls with the same id pair with two different
  // objects, in order, instead of sharing one.
  std::vector<bool> kept(old.size(), false);
  std::vector<std::size_t> added;
  for (const AccessibleControl& control : description.controls) {
    AtkObject* found = nullptr;
    for (std::size_t i = 0; i < old.size() && !found; ++i)
      if (!kept[i] && stateOf(old[i]).control.id == control.id) {
        kept[i] = true;
        found = old[i];
      }
    if (found) {
      update(found, control);
    } else {
      found = newChild(accessible, canvas, control);
      added.push_back(next.size());
    }
    next.push_back(found);
  }
  std::vector<AtkObject*> gone;
  // Counts down so that each index still holds for a listener that has applied the earlier
  // removals: of A, B, C, D, losing B and D announces 3, then 1. Counting up, D would already have
  // moved to 2.
  for (std::size_t i = old.size(); i-- > 0;)
    if (!kept[i]) {
      g_signal_emit_by_name(accessible, "children-changed::remove", static_cast<guint>(i), old[i]);
      gone.push_back(old[i]);
    }
  // The new list takes over before the removed objects are released, so it holds no freed child.
  // They were kept until now because the removal signals pass them.
  old = std::move(next);
  for (AtkObject* child : gone) {
    markDefunct(child);
    g_object_unref(child);
  }
  // Positions refer to the new list and rise, so those before each one are already filled. Going
  // from A, B, C to A, D, C announces B removed at 1 and D added at 1.
  for (std::size_t at : added)
    g_signal_emit_by_name(accessible, "children-changed::add", static_cast<guint>(at), old[at]);
}

gint gb_control_get_index_in_parent(AtkObject* object) {
  AtkObject* parent = atk_object_get_parent(object);
  // A child that has been dropped keeps its parent but is no longer in the list, so it too gets -1
  // below.
  if (!parent || !G_TYPE_CHECK_INSTANCE_TYPE(parent, gb_canvas_accessible_get_type())) return -1;
  const std::vector<AtkObject*>& children = childrenOf(parent);
  const auto at = std::find(children.begin(), children.end(), object);
  return at == children.end() ? -1 : static_cast<gint>(at - children.begin());
}

void gb_canvas_accessible_init(GbCanvasAccessible* self) { self->children = new std::vector<AtkObject*>; }

void dropChildren(AtkObject* accessible) {
  // Empties the list before any signal goes out, so listeners see no children. A later call, such
  // as the finalizer's after widget_unset, finds nothing left to release.
  std::vector<AtkObject*> children = std::exchange(childrenOf(accessible), {});
  for (AtkObject* child : children) {
    markDefunct(child);
    g_object_unref(child);
  }
}

void gb_canvas_accessible_finalize(GObject* object) {
  dropChildren(ATK_OBJECT(object));
  delete reinterpret_cast<GbCanvasAccessible*>(object)->children;
  G_OBJECT_CLASS(gb_canvas_accessible_parent_class)->finalize(object);
}

void gb_canvas_accessible_initialize(AtkObject* accessible, gpointer widget) {
  ATK_OBJECT_CLASS(gb_canvas_accessible_parent_class)->initialize(accessible, widget);
  atk_object_set_role(accessible, ATK_ROLE_PANEL);
  // canvasChanged looks for this key, so until a tool asks for the accessible, changes schedule no
  // refresh. The pointer is stored without a reference.
  g_object_set_data(G_OBJECT(widget), kAccessibleKey, accessible);
}

// The canvas leaves: its controls go with it.
void gb_canvas_accessible_widget_unset(GtkAccessible* accessible) {
  // Also ends a reference loop: each child holds its parent through atk_object_set_parent, and the
  // parent holds its children.
  dropChildren(ATK_OBJECT(accessible));
  GTK_ACCESSIBLE_CLASS(gb_canvas_accessible_parent_class)->widget_unset(accessible);
}

gint gb_canvas_accessible_get_n_children(AtkObject* accessible) {
  // A tool usually counts before it walks the children, so the list is brought up to date here.
  refresh(accessible);
  return static_cast<gint>(childrenOf(accessible).size());
}

AtkObject* gb_canvas_accessible_ref_child(AtkObject* accessible, gint i) {
  // Refreshes only when the list is empty; otherwise positions would shift under a tool walking
  // through the children it has just counted.
  if (childrenOf(accessible).empty()) refresh(accessible);
  const std::vector<AtkObject*>& children = childrenOf(accessible);
  if (i < 0 || i >= static_cast<gint>(children.size())) return nullptr;
  // The caller gets a reference of its own, so the child survives a refresh that drops it from the
  // list.
  return ATK_OBJECT(g_object_ref(children[static_cast<std::size_t>(i)]));
}

void gb_canvas_accessible_class_init(GbCanvasAccessibleClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = gb_canvas_accessible_finalize;
  ATK_OBJECT_CLASS(klass)->initialize = gb_canvas_accessible_initialize;
  ATK_OBJECT_CLASS(klass)->get_n_children = gb_canvas_accessible_get_n_children;
  ATK_OBJECT_CLASS(klass)->ref_child = gb_canvas_accessible_ref_child;
  GTK_ACCESSIBLE_CLASS(klass)->widget_unset = gb_canvas_accessible_widget_unset;
}

// Stays null until newAccessibleCanvas sets it; linkOf passes the null on and its callers check
// for it.
void gb_canvas_init(GbCanvas* self) { self->link = nullptr; }

void gb_canvas_finalize(GObject* object) {
  delete reinterpret_cast<GbCanvas*>(object)->link;
  G_OBJECT_CLASS(gb_canvas_parent_class)->finalize(object);
}

void gb_canvas_class_init(GbCanvasClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = gb_canvas_finalize;
  // GTK then creates the GbCanvasAccessible itself, the first time the widget's accessible is
  // asked for.
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), gb_canvas_accessible_get_type());
}

// Runs the refresh an idle source was asked for; the canvas is held meanwhile.
gboolean refreshLater(gpointer data) {
  GtkWidget* canvas = GTK_WIDGET(data);
  // Cleared before the refresh, so a change reported while it runs can queue another. Left set,
  // the key would make canvasChanged return early from then on.
  g_object_set_data(G_OBJECT(canvas), kRefreshKey, nullptr);
  if (auto* accessible = static_cast<AtkObject*>(g_object_get_data(G_OBJECT(canvas), kAccessibleKey)))
    refresh(accessible);
  g_object_unref(canvas);
  return G_SOURCE_REMOVE;
}

gboolean describeToplevelLater(gpointer data) {
  GtkWidget* canvas = GTK_WIDGET(data);
  if (linkOf(canvas)) describeToplevel(canvas, describe(canvas));
  g_object_unref(canvas);
  return G_SOURCE_REMOVE;
}

}  // namespace

GtkWidget* newAccessibleCanvas(CanvasLink link) {
  GtkWidget* canvas = GTK_WIDGET(g_object_new(gb_canvas_get_type(), nullptr));
  // The canvas owns this copy and deletes it in gb_canvas_finalize. The widget is returned with
  // GTK's floating reference, for the container that takes it.
  reinterpret_cast<GbCanvas*>(canvas)->link = new CanvasLink(std::move(link));
  return canvas;
}

void canvasChanged(GtkWidget* canvas) {
  // Any number of changes before the loop is idle lead to one refresh, as the second key stays set
  // until refreshLater runs.
  if (!g_object_get_data(G_OBJECT(canvas), kAccessibleKey) || g_object_get_data(G_OBJECT(canvas), kRefreshKey))
    return;
  g_object_set_data(G_OBJECT(canvas), kRefreshKey, GINT_TO_POINTER(1));
  g_idle_add(refreshLater, g_object_ref(canvas));
}

// Works without a tool having asked for the canvas's accessible, unlike canvasChanged. The
// reference taken here keeps the canvas alive until the callback releases it.
void describeToplevelSoon(GtkWidget* canvas) { g_idle_add(describeToplevelLater, g_object_ref(canvas)); }

}  // namespace gb::platform
