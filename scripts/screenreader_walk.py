# Lists the controls of the program's windows that the accessibility bus offers without a name:
# opens each editor named on the command line from its menu and walks what is shown.
import sys, time, pyatspi

INTERACTIVE = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_COMBO_BOX,
               pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_PUSH_BUTTON,
               pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
               pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_TOGGLE_BUTTON}

def app():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for a in desktop:
            if a is not None and a.name in ("zp407ne", "ZP-407NE"):
                return a
        time.sleep(0.2)
    sys.exit("program not on the AT-SPI bus")

def name_of(node):
    if node.name:
        return node.name
    for rel in node.getRelationSet():
        if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(rel.getNTargets()):
                if rel.getTarget(i).name:
                    return rel.getTarget(i).name
    return ""

def walk(node, found, depth=0):
    try:
        state = node.getState()
    except Exception:
        return
    if not state.contains(pyatspi.STATE_SHOWING):
        return
    role = node.getRole()
    if role in INTERACTIVE:
        found.append((node.getRoleName(), name_of(node)))
    if role in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_MENU_BAR):
        return
    for child in node:
        if child is not None:
            walk(child, found, depth + 1)

def menu_items(a):
    items = []
    def rec(n):
        for c in n:
            if c is None: continue
            if c.getRole() == pyatspi.ROLE_MENU_ITEM:
                items.append(c)
            rec(c)
    for c in a:
        rec(c)
    return items

a = app()
editors = sys.argv[1:]
total_unnamed = 0
for item in menu_items(a):
    if item.name.replace("&", "") not in editors: continue
    item.queryAction().doAction(0)
    time.sleep(1.0)
    found = []
    for w in a:
        walk(w, found)
    unnamed = [f for f in found if not f[1].strip()]
    total_unnamed += len(unnamed)
    print(f"{item.name}: {len(found)} controls, unnamed: {unnamed}")
print("unnamed in all:", total_unnamed)
sys.exit(1 if total_unnamed else 0)
