/*
 * Holds the dialog pointer; viewDialogs() falls back to g_noDialogs while it is null.
 */
#include "design/view/view_host.h"

namespace {

NoViewDialogs g_noDialogs;
ViewDialogs* g_dialogs = nullptr;

} // namespace

void setViewDialogs(ViewDialogs* dialogs) { g_dialogs = dialogs; }

ViewDialogs& viewDialogs() { return g_dialogs ? *g_dialogs : g_noDialogs; }
