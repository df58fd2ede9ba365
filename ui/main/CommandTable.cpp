/*
 * Holds the fixed definitions that the main window turns into its menu bar, toolbar and navigation
 * tree. Each table is built once, on the first call, as a function-local static and is returned by
 * reference, so it stays valid for the whole run. The main window reads the tables in order: menus
 * first, which fill its command-to-action map, then the toolbar, then the tree labels, which look
 * up that map. A command number ties a tree node or toolbar button to the menu item that runs the
 * same command.
 */
#include "ui/main/CommandTable.h"

namespace {
// A null Name tells BuildMenus to add a separator instead of an action; the other fields are
// unused, apart from Flags.
constexpr TMenuItemDef Separator{nullptr, "", "", 0, "", -1, 0};
// A hidden separator comes before the hidden Test Frequency item, so the Edit menu does not end in
// a visible divider.
constexpr TMenuItemDef HiddenSeparator{nullptr, "", "", 0, "", -1, TMenuItemDef::Hidden};
} // namespace

// Vector order is menu-bar order, and item order is the order within each menu.
const std::vector<TMenuDef>& TCommandTable::Menus() {
    using F = TMenuItemDef;
    // A non-empty Hint becomes the status tip and tool tip, and Picture -1 means no icon. Checked
    // makes an item checkable and starts it checked. The Window menu's true Hidden field hides its
    // whole menu-bar entry, but its actions are still created.
    static const std::vector<TMenuDef> menus = {
        {"nFile",
         "&File",
         false,
         {{"N1", "&New", "Ctrl+N", Command::New, "", 0, 0},
          {"O1", "&Open", "Ctrl+O", Command::Open, "", 1, 0},
          {"nOpenBackup", "Open &Backup...", "", Command::OpenBackup, "", -1, 0},
          {"nCompareFile", "&Compare With File...", "", Command::CompareFile, "", -1, 0},
          {"S2", "&Save", "Ctrl+S", Command::Save, "", 3, 0},
          {"A1", "Save &As", "Ctrl+A", Command::SaveAs, "", 4, 0},
          {"nImportCsv", "&Import CSV...", "", Command::ImportCsv, "", -1, 0},
          {"nExportCsv", "E&xport CSV...", "", Command::ExportCsv, "", -1, 0},
          Separator,
          {"P2", "&Print", "Ctrl+P", Command::Print, "", 2, 0},
          {"V2", "Print Pre&view", "Ctrl+T", Command::PrintPreview, "", 9, 0},
          {"nExportPdf", "Export PDF...", "", Command::ExportPdf, "", -1, 0},
          Separator,
          {"nExit", "&Exit", "Ctrl+X", Command::Exit, "", -1, 0}}},
        {"nEdit",
         "&Edit",
         false,
         {{"nUndo", "&Undo", "Ctrl+Z", Command::Undo, "", -1, 0},
          {"nRedo", "R&edo", "Ctrl+Y", Command::Redo, "", -1, 0},
          Separator,
          {"nDeleteChannels", "De&lete Channels", "", Command::DeleteChannels, "", -1, 0},
          {"nInsertChannel", "Insert Empt&y Channel", "", Command::InsertChannel, "", -1, 0},
          {"nMoveUp", "&Move Up", "Ctrl+Up", Command::MoveChannelsUp, "", -1, 0},
          {"nMoveDown", "Move Do&wn", "Ctrl+Down", Command::MoveChannelsDown, "", -1, 0},
          {"nSortRx", "Sort by R&X Frequency", "", Command::SortByRx, "", -1, 0},
          {"nSortName", "Sort by &Name", "", Command::SortByName, "", -1, 0},
          {"nCompact", "Com&pact", "", Command::CompactChannels, "", -1, 0},
          Separator,
          {"nBatch", "&Batch Channel Edit", "", Command::BatchEdit, "", -1, 0},
          {"nFreq", "F&req. Channel", "", Command::FreqChannel, "Freq. Information", -1, 0},
          {"nChInfo", "Memory C&hannel", "", Command::MemoryChannel, "Channel Information", -1, 0},
          {"nChEdit", "&Channel Edit", "", Command::ChannelEdit, "", 8, 0},
          {"nFm", "&Fm Information", "", Command::FmInformation, "Fm Information", -1, 0},
          {"nVox", "&Vox Function", "", Command::VoxFunction, "Vox Function", -1, 0},
          {"nOpt", "&Optional Function", "", Command::OptionalFunction, "Optional Function", -1, 0},
          {"nInfo", "Radio &Information", "", Command::RadioInformation, "Radio Information", -1,
           0},
          {"nKey", "&Key Function", "", Command::KeyFunction, "", -1, F::Hidden},
          {"nDTMF", "&DTMF Function", "", Command::DtmfFunction, "DTMF Function", -1, 0},
          {"nScan", "&Scan Information", "", Command::ScanInformation, "Scan Information", -1, 0},
          HiddenSeparator,
          {"E10", "&Test Frequency", "", Command::TestFrequency, "", -1, F::Hidden}}},
        {"nProgram",
         "&Program",
         false,
         {{"R1", "&Read From Radio", "Ctrl+R", Command::ReadRadio, "", 7, 0},
          {"W2", "&Write To Radio", "Ctrl+W", Command::WriteRadio, "", 5, 0},
          {"nWriteFleet", "Write To &Several Radios...", "", Command::WriteFleet, "", -1, 0},
          {"T1", "&Test Online", "", Command::TestOnline, "", -1, 0},
          {"nCompareRadio", "&Compare With Radio", "", Command::CompareRadio, "", -1, 0}}},
        {"nSetup",
         "&Setup",
         false,
         {{"N4", "&Model Information", "", Command::ModelInformation, "", 12, 0},
          {"C2", "&Communication Port", "", Command::CommunicationPort, "", 15, 0},
          {"nLanguage", "Language File Setup", "", Command::LanguageSetup, "", 13, 0}}},
        {"nView",
         "&View",
         false,
         {{"T4", "Tree &View", "", Command::TreeView, "", -1, 0},
          {"nCool", "&Toolbar", "", Command::Toolbar, "", -1, F::Checked},
          {"nBar", "&Status bar", "", Command::StatusBar, "", -1, F::Checked}}},
        {"nWindow",
         "&Window",
         true,
         {{"nC", "&Cascade", "", Command::Cascade, "", -1, 0},
          {"nH", "Tile Windows &Horizontally", "", Command::TileHorizontally, "", -1, 0},
          {"nV", "Tile Windows &Vertically", "", Command::TileVertically, "", -1, 0},
          {"npl", "&Arrange Icons", "", Command::ArrangeIcons, "", -1, 0},
          {"nCloseAll", "Close All &Windows", "", Command::CloseAllWindows, "", -1, 0}}},
        {"nHelp",
         "&Help",
         false,
         {{"nHelpTopics", "&Help Topics", "F1", Command::HelpTopics, "", 6, 0},
          {"nBackups", "Show Backup &Folder", "", Command::ShowBackups, "", -1, 0},
          {"nAbout", "About...", "", Command::About, "", 14, 0}}},
    };
    // Returning the static by reference means callers must not copy it to keep it alive: it lives
    // until the program exits.
    return menus;
}

const std::vector<TToolButtonDef>& TCommandTable::ToolButtons() {
    // Picture indices match those of the menu items with the same command; for example, Save uses
    // 3 in both places. With DividerAfter true, a separator follows the button, so New and Open
    // form one group and Help stands alone at the end.
    static const std::vector<TToolButtonDef> buttons = {
        {"tbNew", "New", Command::New, 0, false},
        {"tbOpen", "Open", Command::Open, 1, false},
        {"tbSave", "Save", Command::Save, 3, true},
        {"ToolButton3", "Channel Edit", Command::ChannelEdit, 8, true},
        {"tbPrint", "Print", Command::Print, 2, true},
        {"tbCom", "Com", Command::CommunicationPort, 15, true},
        {"tbRead", "Read", Command::ReadRadio, 7, true},
        {"tbWrite", "Write", Command::WriteRadio, 5, true},
        {"tbHelp", "Help", Command::HelpTopics, 6, false},
    };
    return buttons;
}

const std::vector<int>& TCommandTable::TreeCommands() {
    // Every command listed here needs a menu item with a non-empty hint. LabelTree looks the item
    // up with MenuItems.at, which throws for a missing command, and uses its status tip as the
    // node text, so an empty hint would leave the node unlabelled.
    static const std::vector<int> commands = {Command::RadioInformation, Command::FreqChannel,
                                              Command::MemoryChannel,    Command::FmInformation,
                                              Command::VoxFunction,      Command::ScanInformation,
                                              Command::OptionalFunction, Command::DtmfFunction};
    // Nodes are added under the root in this order, so reordering the list reorders the tree.
    return commands;
}
