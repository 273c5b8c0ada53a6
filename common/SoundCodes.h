// SoundCodes: the program's sounds (resources/sounds/<id>.wav), played by PlayWaveSound.
// The numbers are the sounds' resource ids; which action plays which sound is fixed by
// the callers (the undo groups' sounds by CTaviDoc::PlayGroupSound).
#pragma once

enum : int {
    SOUND_ERROR = 252,          // a refused key or a failed command
    SOUND_EDIT = 329,           // most edit groups; a stored in-place string edit
    SOUND_UNDO = 339,           // undo and redo
    SOUND_DROP = 340,           // drag and drop of paragraphs, steps, threads, strips, resources
    SOUND_SCENE = 342,          // omit or restore a scene, scene number toggle and edit
    SOUND_REVERT = 343,         // a paragraph or scene back to its locked text
    SOUND_CUT = 344,            // cut, deletion, spelling and thesaurus replacements
    SOUND_RENAME = 347,         // a set or character renamed everywhere
    SOUND_REVISION_MODE = 348,  // revision tracking switched
    SOUND_ABOUT = 349,          // the about box
    SOUND_NOTICE = 477,         // budget groups; resource costs loaded
};
