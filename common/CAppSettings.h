// CAppSettings: the program's options while it runs, one static object read directly by
// every subsystem. Members are named after the settings values they hold ("AutoKeys" is
// AutoKeys). CTaviApp::LoadSettings fills it, CTaviApp::SaveSettings writes it back.
#pragma once

#include "platform/base/Collections.h"

// Screen display of one paragraph type in the script view.
struct PARA_DISPLAY {
    int caps;     // shown in capitals
    int left;     // left margin, percent of the text width
    int right;    // right margin, percent of the text width
    int maxLeft;  // upper limit of the left margin, in characters
    int maxRight; // upper limit of the right margin, in characters
};

// The four auto-convert lists of conv.dat, in file order.
enum ConvList { CONV_SCENE = 0, CONV_TRANS_IN = 1, CONV_TRANS_OUT = 2, CONV_CUSTOM = 3, CONV_LIST_COUNT = 4 };
// The eight scene-header lists of header.dat, in file order.
enum HeaderList {
    HDR_VO = 0,
    HDR_INT = 1,
    HDR_EXT = 2,
    HDR_DAY = 3,
    HDR_NIGHT = 4,
    HDR_DAWN = 5,
    HDR_DUSK = 6,
    HDR_CONTINUITY = 7,
    HDR_LIST_COUNT = 8
};

class CAppSettings {
public:
    CAppSettings();
    // Puts back the default screen display of the eleven paragraph types.
    void DefaultParaDisplay();

    // ---- the main table of section "Settings", in load order
    // (one member per value, named after it; defaults set by the constructor)
    int ShowMarks;
    int AutoCapSentence;
    int AutoContinuing;
    CString ConString;
    int AutoSep;
    CString DefSepString;
    int MarkEmpty;
    int ShowSpellErr;
    int PrintBookmarks;
    int pdfoutline;
    int DisType;
    int PrvMrgns;
    int PrvDlgMrgns;
    int FudgeB;
    int FudgeR;
    int MarkWD;
    int SkipIO;
    int ScrVwRevClr;
    int UpdateDir;
    int AutoLoad;
    int AutoBackup;
    int AutoSave;
    int AutoKeys;
    int AutoInterval;
    int ActionBase;
    int ActionPer;
    int DialogBase;
    int DialogPer;
    int SceneBase;
    int ScenePer;
    int CustomBase;
    int CustomPer;
    int ScnMins;
    int SchedCons;
    int CompShoot;
    int SchedLoc;
    int OneLineLoc;
    int CompOneline;
    int ShowOnStrip[20]; // "ShowOnStrip%d", categories 0 to 16; 17 to 19 hold 0
    double StripHeight; // inches
    double StripHeadHeight;
    int StripBG;
    int DoubleCharHead;
    int DoubleRescatHead;
    int StripDiv;
    int StripPad;
    int StripFill;
    int BkdnStyle;
    int CompactBkdn;
    int BkdnScPgs;
    int BkdnBlkHdrs;
    int CallOther[20]; // "CallOther%d", categories 0 to 12; 13 to 19 hold 0
    int CallPickup;
    int CallHair;
    int CallMakeup;
    int CallWardrobe;
    int CallRemarks;
    signed char DoodFill;
    char DoodW;
    char DoodT;
    char DoodR;
    char DoodS;
    char DoodF;
    char DoodD;
    char DoodP;
    char DoodH;
    int RListGrid;
    int CompactResList;
    int UnitResList;
    int RBkdnGrid;
    int CompactResBkdn;
    int UnitResBkdn;
    int RContGrid;
    int RIncEmpty;
    int CompactResCont;
    int UnitResCont;
    double CardMrg; // inches
    int CardDiv;
    int CardSteps;
    int CardNotes;
    int CardColors;
    int CardPgNums;
    int BdgtDetail;
    int BdgtGrid;
    int BdgtPage;
    int BdgtHideLogo;
    int TLogo; // the program's mark on the title page
    int BdgtPSW;
    char CrncySymb;
    double CrncyScalar;
    int BdgtSpacing;
    int BdgtExcess;
    int BdgtMin;
    CString BdgtNumField;
    CString BdgtDescField;
    CString BdgtTotalField;
    CString BdgtAllow;
    int BdgtDays;
    int BdgtUnits;
    int BdgtPages;
    int BdgtTopSpacing;
    int ExpStyles;
    int ExplorerStepColor;
    int ExplorerTimeMarkers;
    int ExplrParClr;
    int HedExpCustom;
    int HedExpFirst;
    int HedExpAction;
    int HedExpDialog;
    int HedExpNoOmit;
    int ExpLeftNums;
    int TopTabs;
    int FancyTabs;
    int Mute;
    int ShowOutOfSequence;
    int StepColorMargins;
    int ShwNoPrnt;

    // ---- per-type display table (section "ParaDisplay"), types 0 to 10
    PARA_DISPLAY ParaDisplay[11];

    // ---- word lists (conv.dat and header.dat), each with block size 10
    CStringList ConvWords[CONV_LIST_COUNT];
    CStringList HeaderWords[HDR_LIST_COUNT];

    // ---- initial folders: scripts, import, export, budget
    CString ScriptsInitialDir;
    CString ImportInitialDir;
    CString ExportInitialDir;
    CString BudgetInitialDir;

    // ---- the key of the keystream that scrambles paragraph text in script files
    // ("TextKeyMultiplier", "TextKeyAddend" of section "Settings", read when present and
    // never written). Files are readable only with the key they were written with; the
    // defaults are those of every script written so far.
    DWORD TextKeyMultiplier = 25173;
    DWORD TextKeyAddend = 13849;

    // ---- values derived from the scene-header lists
    char IntExtLetters[2] = {'I', 'E'};   // first letters of the first interior / exterior word
    char DayNightLetters[2] = {'D', 'N'}; // first letters of the first day / night word
    CString ShortIntWord;                 // shortest interior word, or the letter
    CString ShortExtWord;                 // shortest exterior word, or the letter
};

// The one settings object of the program.
extern CAppSettings g_Settings;

// The settings key of a report's orientation, margins and fonts: "RC%d", or "RC%dRP%d"
// for the report types 7 and 8 and for type 0 with subtype 2.
CString ReportProfileKey(int reportType, int subtype);
