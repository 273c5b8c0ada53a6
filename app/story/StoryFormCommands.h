// StoryFormCommands: the story forms' commands that ask before they act, without a
// window: the input box comes from the document's story dialogs (IStoryDialogs), so tests
// answer it. Each plays the error sound when the element it needs is not current.
#pragma once

class CTaviDoc;

// "Rename Set" of the scene card: the current scene's set under a new name ("Enter new set
// name:", in capitals when scene headings print in capitals). True when renamed.
bool AskRenameSceneSet(CTaviDoc& doc, const void* view);
// "Rename Character" of the character form ("Enter new character name:", capitals).
bool AskRenameCharacter(CTaviDoc& doc, const void* view);
