/*
 * Supplies the start values of the global options, the default screen layout of the paragraph
 * types and the names of report keys. The constructor sets the plain members in its initialiser
 * list, then copies the two category tables and calls DefaultParaDisplay, which can also be called
 * later to restore the layout alone.
 */
#include "common/CAppSettings.h"

// Constructed during static initialisation, whose order across source files is unspecified, so
// another file's static object must not read it in its own constructor.
CAppSettings g_Settings;

// A new plain member needs an entry here or an initialiser in the class. Without one it starts at
// zero in g_Settings, which has static storage, but indeterminate in an automatic object.
CAppSettings::CAppSettings()
    : ShowMarks(1),
      AutoCapSentence(0),
      AutoContinuing(0),
      ConString("continuing"),
      AutoSep(1),
      DefSepString(" - "),
      MarkEmpty(1),
      ShowSpellErr(1),
      PrintBookmarks(0),
      pdfoutline(1),
      DisType(0),
      PrvMrgns(1),
      PrvDlgMrgns(1),
      FudgeB(1),
      FudgeR(1),
      MarkWD(1),
      SkipIO(1),
      ScrVwRevClr(1),
      UpdateDir(0),
      AutoLoad(1),
      AutoBackup(1),
      AutoSave(0),
      AutoKeys(500),
      AutoInterval(300),
      ActionBase(1000),
      ActionPer(1500),
      DialogBase(2000),
      DialogPer(2400),
      SceneBase(2000),
      ScenePer(0),
      CustomBase(0),
      CustomPer(0),
      ScnMins(0),
      SchedCons(0),
      CompShoot(0),
      SchedLoc(1),
      OneLineLoc(1),
      CompOneline(0),
      StripHeight(0.375),
      StripHeadHeight(3.75),
      StripBG(0),
      DoubleCharHead(1),
      DoubleRescatHead(1),
      StripDiv(1),
      StripPad(2),
      StripFill(1),
      BkdnStyle(1),
      CompactBkdn(0),
      BkdnScPgs(0),
      BkdnBlkHdrs(0),
      CallPickup(1),
      CallHair(0),
      CallMakeup(1),
      CallWardrobe(0),
      CallRemarks(1),
      DoodFill(1),
      DoodW('W'),
      DoodT('T'),
      DoodR('R'),
      DoodS('S'),
      DoodF('F'),
      DoodD('D'),
      DoodP('P'),
      DoodH('H'),
      RListGrid(0),
      CompactResList(0),
      UnitResList(0),
      RBkdnGrid(0),
      CompactResBkdn(0),
      UnitResBkdn(0),
      RContGrid(0),
      RIncEmpty(1),
      CompactResCont(0),
      UnitResCont(0),
      CardMrg(0.125),
      CardDiv(1),
      CardSteps(1),
      CardNotes(1),
      CardColors(1),
      CardPgNums(0),
      BdgtDetail(1),
      BdgtGrid(1),
      BdgtPage(0),
      BdgtHideLogo(1),
      TLogo(0),
      BdgtPSW(1),
      CrncySymb('$'),
      CrncyScalar(1.0),
      BdgtSpacing(0),
      BdgtExcess(0),
      BdgtMin(3),
      BdgtNumField("ACCT"),
      BdgtDescField("DESCRIPTION"),
      BdgtTotalField("TOTAL"),
      BdgtAllow("ALLOW"),
      BdgtDays(0),
      BdgtUnits(1),
      BdgtPages(1),
      BdgtTopSpacing(0),
      ExpStyles(0x208),
      ExplorerStepColor(1),
      ExplorerTimeMarkers(0),
      ExplrParClr(0),
      HedExpCustom(1),
      HedExpFirst(0),
      HedExpAction(0),
      HedExpDialog(0),
      HedExpNoOmit(0),
      ExpLeftNums(1),
      TopTabs(1),
      FancyTabs(1),
      Mute(0),
      ShowOutOfSequence(0),
      StepColorMargins(0),
      ShwNoPrnt(1)
{
    // The two tables agree for categories 0 to 12; the strip table also switches on 13 to 16.
    static const int stripDefaults[20] = {1, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0};
    static const int callDefaults[20] = {1, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 20; ++i) {
        ShowOnStrip[i] = stripDefaults[i];
        CallOther[i] = callDefaults[i];
    }
    DefaultParaDisplay();
}

void CAppSettings::DefaultParaDisplay()
{
    // Each entry is reset before the exceptions are applied, so a repeated call also wipes changes
    // made since the last one.
    for (PARA_DISPLAY& d : ParaDisplay)
        d = PARA_DISPLAY{0, 0, 0, 100, 100};
    for (int type : {2, 3, 4, 10})
        ParaDisplay[type].caps = 1;
    // Margins are percentages and limits are characters: at a width of 200 characters, 15 percent
    // is 30, above the left limit of 20.
    ParaDisplay[1].left = 15;
    ParaDisplay[1].right = 15;
    ParaDisplay[1].maxLeft = 20;
    ParaDisplay[3].left = 68;
    ParaDisplay[10].left = 30;
    ParaDisplay[10].maxLeft = 40;
}

CString ReportProfileKey(int reportType, int subtype)
{
    // Types 7 and 8 keep one profile per subtype, so 7 with 1 gives "RC7RP1". Type 0 splits off
    // subtype 2 as "RC0RP2", while its other subtypes share "RC0". Changing these forms would
    // leave stored values under keys no longer looked up.
    if (reportType == 7 || reportType == 8 || (reportType == 0 && subtype == 2))
        return CString::Formatted("RC%dRP%d", reportType, subtype);
    return CString::Formatted("RC%d", reportType);
}
