// The views that the tab sets make by class name. Each tab names its view's class
// ("CTaviView"); a class with no row in the table gets a labelled placeholder.
#pragma once

class CDocument;
class CWxView;
class wxWindow;

// The view of that class on the document, a child of `host`; null when the class has no
// row in the table or the document is not a script.
CWxView* MakeViewOfClass(const char* viewClass, wxWindow* host, CDocument* doc);
