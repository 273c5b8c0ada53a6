// The program's drag cursors, shared by the script view and the outline views.
#pragma once

class wxCursor;

enum DRAG_CURSOR {
    DRAG_CURSOR_OVER = 0, // an arrow over a dragged block
    DRAG_CURSOR_DROP = 1, // the arrow with a dotted block: it may be dropped here
    DRAG_CURSOR_NONE = 2, // no entry
};

const wxCursor& DragCursor(int which);
