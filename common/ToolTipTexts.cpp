/*
 * Holds the tooltip texts of the program's windows as a table with one ToolTipScreen per window,
 * each put together by its own function. toolTipScreens() runs those functions once, on first use,
 * and keeps the result; toolTipScreen() searches that result by key. A row ties a control's name
 * and index to a text, while a step has a name, an index and a flag but no text. Controls are
 * named by plain strings, so the compiler does not notice when a name here and the control it
 * stands for differ.
 */
#include "common/ToolTipTexts.h"

namespace ld {

namespace {

// One row per member of a control array.
void addArray(std::vector<ToolTipRow>& rows, const QString& control, int first, int last,
              const QString& text) {
    // Both ends are included: 0 to 5 adds six rows. They differ only in their index, so an array
    // whose members need texts of their own has to be written out row by row.
    for (int i = first; i <= last; ++i)
        rows.push_back({control, i, text});
}

ToolTipScreen selectFolder() {
    // The screen starts with its key and two empty lists, which the statements below fill, first
    // the rows and then the steps.
    ToolTipScreen s{QStringLiteral("SelectFolder"), {}, {}};
    // The four optFileType rows are written out because each has its own text; their indexes run
    // in the order of SharedState::FileTypeIndex, 0 JPG to 3 PNG. An index of -1 marks a row that
    // is not for a member of an array. Blanks at the ends of a text belong to it, as nothing here
    // trims them. Where a text runs over two source lines, the compiler joins the pieces, so the
    // blank that ends the first piece keeps the words apart.
    s.rows = {
        {"cmdUseFolder", -1, "  Begin Renaming Process for Files in the Current Folder  "},
        {"cmdExit", -1, "  End Lumo Dexel Process  "},
        {"Folders", -1, "  Select Folder  "},
        {"Drives", -1, "  Select Disk Drive  "},
        {"optFileType", 0, "  File Type of Picture to Select (Joint Photograhics Experts Group)  "},
        {"optFileType", 1, "  File Type of Picture to Select (Bit Map Images)  "},
        {"optFileType", 2, "  File Type of Picture to Select (Graphics Interchange Format)  "},
        {"optFileType", 3, "  File Type of Picture to Select (Portable Network Graphics)  "},
        {"Files", -1, "  List of Pictures that will be Displayed in the Source Photo List  "},
        {"imgFolder", -1, "  List of Pictures that will be Displayed in the WIP List  "},
        {"imgThumbNail", -1, "  Selected Picture from this Folder  "},
        {"cmdSetDefault", -1,
         "  Saves the Current Folder as the Default Startup Folder - Lumo Dexel Initiates "
         "Processing Here when this Screen is First Displayed  "},
        {"lblFolderSelected", -1,
         "  Folder Mapping of the Current Source Folder Selected  - Includes the Root and All "
         "Directories in the Path  "},
        {"chkAutoFit", -1,
         "  Select to Force All Screens to Resize Based on Your Monitors Screen Resolution  "},
        {"optOriginal", -1, "  Select to Use the Original Format of Lumo Dexel  "},
        {"optRevised", -1,
         "  Select to Use the Newest Lumo Dexel Formats and Processing Options  "},
    };
    // Five labels, 0 to 4, all with the flag true.
    for (int i = 0; i <= 4; ++i)
        s.steps.push_back({"lblSteps", i, true});
    return s;
}

ToolTipScreen renameFolder() {
    // The braces fill the members by position: the key, the rows, then the steps, which are empty
    // for this window. This short form serves the screens that need no loop and no shared text.
    return {QStringLiteral("RenameFolder"),
            {
                {"cmdOK", -1, "  Process Folder Name Change then Return to Main Screen  "},
                {"cmdExit", -1, "  Return to Main Screen Without Changing Folder Name  "},
                {"txtNewFolderName", -1, "  Enter New Folder Name  "},
            },
            {}};
}

ToolTipScreen autoOptions() {
    ToolTipScreen s{QStringLiteral("AutoOptions"), {}, {}};
    s.rows = {
        {"cmdOK", -1, "  Select Value Entered and Return to Main SCreen  "},
        {"cmdClear", -1, "  Clear Value Entered Above  "},
        {"txtStartWith", -1,
         "  Enter Number that Auto Assigning Process will Start Sequencing From  "},
    };
    // Has to come after the assignment to s.rows, which replaces the whole list; placed before it,
    // these four rows would be lost. One text serves all four formats, so the tip does not say
    // which format a button stands for.
    addArray(s.rows, "optFormat", 0, 3, "  Select Format Type Used by Auto Assignment Process  ");
    return s;
}

ToolTipScreen selectAlbum() {
    ToolTipScreen s{QStringLiteral("SelectAlbum"), {}, {}};
    // Used by four rows below, so a change of wording reaches them together. The Files row of
    // selectFolder has the same words in a literal of its own and has to be changed separately.
    const QString listText =
        QStringLiteral("  List of Pictures that will be Displayed in the Source Photo List  ");
    // Kept in a variable because two addArray calls below use it, for twelve rows in all.
    const QString albumText = QStringLiteral(
        "  Six Available Albums Used to Distribute Photos During Renameing Process  ");
    s.rows = {
        {"cmdUseAlbum", -1, "  Assign Selected Folder to Highlighted Album Position  "},
        {"cmdExit", -1, "  Return to Main Screen  "},
        {"cmdCreateAlbum", -1, "  Create an Album with the Name Entered in the Text Input Field  "},
        {"cmdCreateUseAlbum", -1,
         "  First Create the Album Name Entered in Text Field, Then Assign it to Highlighted "
         "Album Position  "},
        {"cmdDeleteAlbum", -1,
         "  Remove Album from Drive PERMANENTLY.  Caution Should Be Exercised  "},
        {"cmdShowHideContent", -1, "  Display or Hide Contents of Album in the Input Text Field  "},
        {"cmdRemoveAssignment", -1,
         "  Release the Album Name from the Highlighted Album Position  "},
        {"cmdRemoveAll", -1, "  Release All the Album Names  "},
        {"cmdClear", -1, "  Restore Original Folder Name, Disregard Text that was Entered  "},
        {"Folders", -1, "  Select Folder  "},
        {"Drives", -1, "  Select Disk Drive  "},
        {"Files", -1, listText},
        {"imgFolder", -1, listText},
        {"lblFolderHeading", -1, listText},
        {"lblFolderSelected", -1, listText},
        {"txtAlbumName", -1, "  Enter the Name of the New Album (Folder) "},
        {"imgThumbNail", -1, "  Selected Picture from this Folder  "},
    };
    // Indexes 0 to 5 are the six slots of SharedState::AlbumFolders. Each slot has two controls,
    // imgAlbum and lblAlbumName, and both get a row, so the same tip applies to either. With
    // another number of slots, both ranges would have to change along with the word "Six" in the
    // text.
    addArray(s.rows, "imgAlbum", 0, 5, albumText);
    addArray(s.rows, "lblAlbumName", 0, 5, albumText);
    // Eight labels, 0 to 7. The flag is true for 0 to 4 and for 7, and false for 5 and 6: at i = 5
    // the first test fails, at i = 6 the second.
    for (int i = 0; i <= 7; ++i)
        s.steps.push_back({"lblSteps", i, i != 5 && i != 6});
    // The two lines are single controls, hence the index -1, and they carry the same false flag as
    // labels 5 and 6.
    s.steps.push_back({"lnStep6A", -1, false});
    s.steps.push_back({"lnStep6B", -1, false});
    return s;
}

ToolTipScreen filmStripDisplay() {
    // The selecting and clearing buttons come in pairs with the same reach: page, all pages and
    // group. A change to the wording of one usually calls for the same change in its partner.
    return {QStringLiteral("FilmStripDisplay"),
            {
                {"cmdPrevious", -1, "  Display the Previous Page of Thumbnails  "},
                {"cmdNext", -1, "  Display the Next Page of Thumbnails  "},
                {"cmdExit", -1, "  Return to Main Screen  "},
                {"cmdStopNow", -1, "  Stop Loading Pictures  "},
                {"cmdContinue", -1, "  Continue to Load Pictures  "},
                {"cmdSelectPage", -1, "  Select Current Page of Photos  "},
                {"cmdSelectAll", -1, "  Select All Photos On All Pages  "},
                {"cmdSelectGroup", -1, "  Select Photos Within Selected Group  "},
                {"cmdClearPage", -1, "  Clear Selection of Photos on Current Page  "},
                {"cmdClearAll", -1, "  Clear Selection of All Photos on All Pages  "},
                {"cmdClearGroup", -1, "  Clear Selection of Photos Within Selected Group  "},
            },
            {}};
}

ToolTipScreen about() {
    // cmdOK also has rows in renameFolder and autoOptions, with other texts. A control's name
    // identifies a row only within its own screen, so a lookup has to find the screen by its key
    // before it looks at the rows.
    return {QStringLiteral("About"),
            {
                {"cmdOK", -1, "  Select to Return To Main Processing Screen  "},
                {"cmdSysInfo", -1, "  Select to Display the PCs Technical Information  "},
            },
            {}};
}

ToolTipScreen slideShow() {
    // A row holds a single text that does not change with the state of the window. That is why the
    // tip of cmdPause describes both pausing and continuing.
    return {QStringLiteral("SlideShow"),
            {
                {"cmdFast", -1, "  Reduces the Interval Between Photos - Faster SlideShow  "},
                {"cmdSlow", -1, "  Increases the Interval Between Photos - Slower SlideShow  "},
                {"cmdHideRemote", -1,
                 "  Hides Remote from View - Move Mouse Over Photo to Re-display  "},
                {"cmdPause", -1,
                 "  Pauses SlideShow  OR  Continues SlideShow if Paused (RIGHT MOUSE CLICK "
                 "CAUSES SAME EFFECT) "},
                {"cmdStop", -1, "  Stops SlideShow and Returns to Main Processing Screen  "},
                {"cmdSlideShow", -1, "  Starts SlideShow  "},
                {"cmdPrevious", -1, "  Selects Previous Picture to Display  "},
                {"cmdNext", -1, "  Selects Next Picture to Display  "},
                {"cmdReturn", -1, "  Returns to Main Processing Screen  "},
            },
            {}};
}

ToolTipScreen manipulate() {
    // Every row here is for a single control, so all indexes are -1. txtNewName also appears in
    // mainWindow with a text of its own, and the two are kept apart by the screen's key.
    return {
        QStringLiteral("Manipulate"),
        {
            {"fraColor", -1, "  Alter Color Composition of Photo  "},
            {"cmdSkipColorChange", -1, "  Ignore Request to Change Colors  "},
            {"cboConvert", -1, "  Make Selection from Drop Down List  "},
            {"fraSaveAs", -1, "  Select a New Name for Photo Without Changing Original Photo  "},
            {"cmdSkipRename", -1, "  Ignore Request to Save Photo Under a New Name  "},
            {"txtNewName", -1, "  Enter the Name Photo will be Saved As  "},
            {"cmdAccept", -1, "  Accept Name Entered as the New Photo Name  "},
            {"chkIgnoreCaseChange", -1, "  Check to Ignore Automatic Case Changing  "},
        },
        {}};
}

// The 47 rows of the main window, both layouts, in their listed order.
ToolTipScreen mainWindow() {
    // The key is "Main", not "MainWindow". The other screens use the name of their function with a
    // capital first letter, so a key guessed from that pattern would not find this one.
    ToolTipScreen s{QStringLiteral("Main"), {}, {}};
    // Shared by picUserManual and cmdUserManual, so that both show the same tip.
    const QString manualText =
        QStringLiteral("  Select to Display the User Manual Documentation  ");
    // The List2 row is the only one in the table that gives a fourth value; the others leave it
    // out and get the member's default. Keep it when editing that row, since dropping it would
    // still compile. A control added to the window gets no tip from this table until it has a row
    // here.
    s.rows = {
        {"cmdExit", -1, "  End Lumo Dexel Process  "},
        {"cmdAbout", -1, "  General Information about Lumo Dexel  "},
        {"cmdSelectFolder", -1, "  Select a Different Source Folder of Photos  "},
        {"cmdRenameFolder", -1, "  Rename Current Source Folder"},
        {"cmdRefreshList", -1, "  Rebuild the Photo List from the Photos in the Source Folder  "},
        {"cmdClear", -1, "  Clear the Selection of Every Photo in the List  "},
        {"cmdSelectAll", -1, "  Select Every Photo in the List  "},
        {"List1", -1, "  Photos in the Source Folder - Check the Photos to Work With  "},
        {"List2", -1, "  List of Recently ReNamed and/or Re-assigned Pictures  ", true},
        {"cmdBypassPrefix", -1, "  Rename this Photo Without Attaching the Common Prefix  "},
        {"cmdNext", -1, "  Display the Next Selected Photo  "},
        {"txtNewName", -1,
         "  Type New Name For Picture, Then Press Enter.   Just Press Enter To Keep Existing "
         "Name.  "},
        {"cmdPrevious", -1, "  Display the Previous Selected Photo  "},
        {"cmdAutoOptions", -1, "  Set the Start Number and Format of Auto Assigned Names  "},
        {"cmdStart", -1, "  Start Assigning Sequence Numbers to the Selected Photos  "},
        {"cmdLargePicture", -1, "  Display the Current Photo Full Screen  "},
        {"cmdDelete", -1, "  Delete the Current Photo from the Source Folder  "},
        {"cmdAssignAlbums", -1, "  Create, Assign or Remove the Six Destination Albums  "},
        {"cmdClearDestination", -1, "  Return the Destination to the Source Folder  "},
        {"cmdSlideShow", -1,
         "  Initiates s Slide Show of the Photos in the Source Folder Photo List  "},
        {"cmdFilmStrip", -1,
         "  Displays Film Strip for all Photos in Source Folder Photo List   OR   Photos, if "
         "Selected, from the Selected Destination Album  "},
        {"FileDupes", -1, "  Photos with Names Similar to the Name Entered  "},
        {"txtCommon", -1, "  Enter the Common Prefix Placed in Front of Each New Name  "},
        {"chkSpace", -1, "  Check to Place a Space Between the Common Prefix and the New Name  "},
        {"chkUseCommonText", -1, "  Check to Place the Common Prefix in Front of Each New Name  "},
        {"chkShowNewName", -1, "  Check to Confirm Each New Photo Name Before it is Applied  "},
        {"chkCapsA", -1, "  Check to Change New Names to All Upper Case  "},
        {"chkCaps1", -1, "  Check to Capitalize the First Letter of Each Word of New Names  "},
        {"chkAutoAssign", -1, "  Check to Name Photos with Automatic Sequence Numbers  "},
        {"chkAppendToExisting", -1,
         "  Check to Add the New Name to the End of the Existing Name  "},
        {"chkThumbNailMode", -1, "  Check to Show the Film Strip as a Single Line of Photos  "},
        {"chkAlwaysSaveNames", -1,
         "  Check to Save All Destination Album Names for All Future Executions of Lumo Dexel  "},
        {"chkSaveNames", -1,
         "  Check to Save All Destination Album Names for Next Execution of Lumo Dexel  "},
        {"chkShowDate", -1, "  Check to Display the Date the Photo was Taken  "},
        {"chkShowDateTime", -1, "  Check to Display the Date and Time the Photo was Taken  "},
        {"chkKeepOriginal", -1,
         "  Check to Create a COPY and/or COPY followed by a RENAME of Photo - Original Photo is "
         "NOT Altered, Moved or Deleted  "},
        {"chkExpressPrint", -1,
         "  Check to Bypass Print Settings Menu and Print Using Settings Saved From Last Lumo "
         "Dexel Execution  "},
        {"imgMain", -1, "  DoubleClick Picture will Enlarge Picture to Full Screen  "},
        {"cmdMoveSelected", -1, "  Move or Copy All Selected Photos to the Destination Album  "},
        {"cmdManipulatePhoto", -1, "  Edit the Current Photo  "},
        {"cmdSelectPhotos", -1, "  Select to Display Advanced Group Selection Process  "},
        {"cmdPrint", -1, "  Print the Current Photo  "},
        {"picUserManual", -1, manualText},
        {"cmdUserManual", -1, manualText},
        {"optViewAll", -1,
         "  Select to Display All Photos in the Slide Show Regardless of Whether Selected or Not "
         "Selected  "},
        {"optViewSelected", -1,
         "  Select to Display ONLY Photos Selected from the List in the Slide Show  "},
        {"cmdEXIF", -1, "  Display the Camera Settings of the Current Photo  "},
    };
    // Just two labels are listed, both with the flag true. The assignment replaces the whole list,
    // so any further steps would have to be added to these braces or appended after them.
    s.steps = {{"lblSteps", 0, true}, {"lblSteps", 1, true}};
    return s;
}

} // namespace

const std::vector<ToolTipScreen>& toolTipScreens() {
    // A static inside a function is built on the first call and only once, even when several
    // threads arrive together. The vector is const and lives until the program ends, so references
    // and pointers into it stay valid for the whole run. A new screen function has to be called in
    // this list as well, or its texts cannot be found. The lookup goes by key, so the order
    // matters only to code that walks the whole list.
    static const std::vector<ToolTipScreen> screens = {
        selectFolder(),     mainWindow(), renameFolder(), autoOptions(), selectAlbum(),
        filmStripDisplay(), about(),      slideShow(),    manipulate(),
    };
    return screens;
}

const ToolTipScreen* toolTipScreen(const QString& key) {
    // The loop variable has to be a reference: the address returned below is that of the element
    // in the static table, whereas the address of a copy would dangle as soon as the function
    // returned. With nine screens a plain search is enough.
    for (const ToolTipScreen& screen : toolTipScreens()) {
        // The comparison is exact and heeds case, so "main" does not find "Main".
        if (screen.key == key)
            return &screen;
    }
    // An unknown key is not an error here; the caller has to check for null before using the
    // result.
    return nullptr;
}

QString mainWipCaption(bool tipsOn) {
    // Only the argument decides. SharedState::ToolTipsOn is not read here, so the caller passes
    // the state and has to ask for the caption again when the state changes.
    return tipsOn ? QStringLiteral("Select From Available Photos")
                  : QStringLiteral("Source Folder of Available Photos");
}

} // namespace ld
