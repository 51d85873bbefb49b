#pragma once

namespace lang {

// The indices of the text table that the code fetches by name, each named after the text's role. The
// numbers are fixed: language files set entries by them.
enum class TextId : int {
    // Main window
    Begin = 0,
    Step1 = 1, // Step2 ... Step5 follow
    NoConfigurationOpen = 9,
    NoConfigurationHint = 10,
    ConfigurationOpen = 11,
    InfoHint = 12,
    OptionsHint = 13,
    CloseHint = 14,
    NewConfiguration = 15,
    OpenConfiguration = 16,
    UpdateDevice = 17,
    ProjectNotValid = 18,
    NewVersionLink = 19,
    SetCommunication = 20,
    Iec61850Access = 21,
    NewConfigurationHint = 22,
    OpenConfigurationHint = 23,
    SetCommunicationHint = 24,
    Iec61850AccessHint = 25,
    UpdateDeviceHint = 26,
    TlsKnownCertificates = 27,
    TlsKnownCertificatesHint = 28,

    // Reports shared by several windows
    FileNotSaved = 29,
    SettingsFileNotValid = 30,
    LanguageFileNotReadable = 31,

    // New configuration dialog
    NewProjectTitle = 100,
    NewProjectDescription = 101,
    NewProjectNameCaption = 102,
    NewProjectOk = 103,
    NewProjectCancel = 104,
    NewProjectNotCreatable = 105,
    NewProjectExists = 106,
    NewProjectNameEmpty = 107,
    NewProjectNameHint = 108,
    NewProjectOkHint = 109,
    NewProjectCancelHint = 110,

    // Open configuration dialog
    OpenConfTitle = 200,
    OpenConfDescription = 201,
    OpenConfListCaption = 202,
    OpenConfOk = 203,
    OpenConfCancel = 204,
    OpenConfListHint = 205,
    OpenConfOkHint = 206,
    OpenConfCancelHint = 207,

    // Software options dialog
    OptionsTitle = 300,
    OptionsDescription = 301,
    OptionsLanguagePage = 302,
    OptionsConnectionPage = 303,
    SelectedLanguage = 304,
    LanguagePage = 305,
    LanguagePageOf = 306,
    PreviousLanguages = 307,
    NextLanguages = 308,
    EnableInternet = 309,
    CheckUpdateAtStart = 310,
    CheckUpdateNow = 311,
    OptionsOk = 312,
    OptionsCancel = 313,
    OptionsNewVersionLink = 314,
    NoUpdateAvailable = 315,
    ChangeLanguageFrom = 316,
    ChangeLanguageTo = 317,
    ChangeLanguageEnd = 318,
    OptionsSettingsPage = 319,
    JumpFieldInTables = 320,
    AutoSizeColumnsByDoubleClick = 321,

    // Communication settings window
    ParGenTitle = 400,
    ParGenDescription = 401,
    ParGenOk = 402,
    ParGenCancel = 403,
    ParGenOkHint = 404,
    ParGenCancelHint = 405,
    Iec61850ServerPanel = 406,
    TlsServerPanel = 411,
    ExitWithoutSaving = 441,
    ParGenFileNotReadable = 442,
    ParGenFileNotSaved = 443,
    ShowPassword = 444,
    ModbusTcpSlavePanel = 619,
    NtpPanel = 1916,
    EthernetConnectionPanel = 1932,

    // Table editors: each editor's texts start at its title (see TableEditorSetup)
    CertificatesTitle = 800,
    DeleteCertificateRow = 821,
    VariablesTitle = 900,
    VariableErrorRow = 929,
    DeleteVariableRow = 931,
    PasteOverUsedRow = 1100,
    PasteFromOtherTable = 1101,
    PasteWithoutCopy = 1102,
    TableFileNotReadable = 1103,
    TableShowsOnlyFirst = 1104,
    TableRowsDropped = 1105,

    // Variables editor beyond the grid: CSV export and import, warnings, the data map
    ExportCsv = 2100,     // Import CSV and Data Map follow
    ExportCsvHint = 2103, // the hints of Import CSV and Data Map follow
    ExportCsvCaption = 2106,
    ImportCsvCaption = 2107,
    CsvFilesFilter = 2108,
    AllFilesFilter = 2109,
    ReplaceRowsByCsv = 2110,
    CsvNotImported = 2111,
    CsvUnknownColumn = 2112,
    CsvColumnTwice = 2113,
    CsvFieldCount = 2114,
    CsvMalformed = 2115,
    CsvNotUtf8 = 2116,
    CsvTooManyRows = 2117,
    CsvNoHeader = 2118,
    SharedBytes = 2120,
    SharedByte = 2121,
    SharedBit = 2122,
    PastTheEnd = 2123,
    SameName = 2124,
    VariableWarningsFound = 2125,
    SaveAnyway = 2126,
    DataMapTitle = 2130,
    DataMapDescription = 2131,
    DataMapClose = 2132,
    DataMapCloseHint = 2133,
    DataMapByte = 2134,
    DataMapBit = 2135,
    DataMapFree = 2136,
    DataMapRow = 2137,
    DataMapLegend = 2138,
    DataMapKeys = 2139,

    // Device update dialog
    BootTitle = 1002,
    BootDescription = 1003,
    DeviceAddress = 1006,
    UpdateOptions = 1014,
    UpdateFirmwareAndConfiguration = 1015,
    UpdateFirmware = 1016,
    UpdateConfiguration = 1017,
    ReadBack = 1018,
    BootCancel = 1019,
    BootUpdate = 1020,
    DeviceAddressOctet1Hint = 1021, // the hints of octets 2 ... 4 follow
    UpdateOptionsHint = 1032,
    ReadBackHint = 1033,
    BootCancelHint = 1034,
    BootUpdateHint = 1035,
    DeviceNotFound = 1036,
    CheckDeviceAddress = 1037,
    Bank2TooLarge = 1038,
    ProjectFileNotReadable = 1039,
    NoEchoOnThisComputer = 1040,
    UpdaterMissing = 1041,
    TooManyRows = 1042,
    ConfigurationFolderFailed = 1043,

    // Message boxes, table editors and the firmware check
    MessageErrorTitle = 2000,
    MessageWarningTitle = 2001,
    MessageInformationTitle = 2002,
    MessageQuestionTitle = 2003,
    MessageOk = 2004,
    MessageYes = 2005,
    MessageNo = 2006,
    ListEndsAtRow = 2010,
    ListEndsBecauseNameEmpty = 2011,
    DropRowsAfterBlankName = 2012,
    TableExitWithoutSaving = 2013,
    MultiLineCellKeys = 2014,
    FirmwareNotReadable = 2020,
    UpdateConfigurationOnly = 2021,
    // TLS material: what its inspection found, the hints that sum it up, the question before saving
    TlsNothingGiven = 2200,
    TlsNotCertificate = 2201,
    TlsIncompletePem = 2202,
    TlsExpired = 2203,     // %1 the date
    TlsNotYetValid = 2204, // %1 the date
    TlsExpiresSoon = 2205, // %1 the date
    TlsKeyUnreadable = 2206,
    TlsWrongPassword = 2207,
    TlsPasswordWithoutEncryption = 2208,
    TlsKeyMismatch = 2209,
    TlsNotSignedByRoot = 2210,
    TlsRootNotCa = 2211,
    TlsRowFinding = 2212,       // %1 the row, %2 the finding
    TlsFieldFinding = 2213,     // %1 the field, %2 the finding
    TlsAboutCertificate = 2214, // %1 the finding, %2 the certificate's common name
    TlsSubject = 2220,
    TlsIssuer = 2221,
    TlsValidFrom = 2222,
    TlsValidTo = 2223,
    TlsFingerprint = 2224,
    TlsPublicKey = 2225,  // %1 the kind, %2 the bits
    TlsPrivateKey = 2226, // %1 the kind, %2 the bits
    TlsEncryptedKey = 2227,
    TlsFindingsFound = 2230,
    TlsSaveAnyway = 2231,
    // Comparison of two configurations
    CompareButton = 2300,
    CompareWithOpen = 2301,
    CompareTitle = 2302,
    CompareDescription = 2303,
    CompareDirection = 2304,
    CompareClose = 2305,
    CompareCloseHint = 2306,
    CompareEqual = 2307,
    CompareNothingOpen = 2308,
    CompareFailed = 2309,
};

// The text that follows id by offset places, for runs of texts such as the five step labels.
constexpr TextId operator+(TextId id, int offset)
{
    return TextId(int(id) + offset);
}

} // namespace lang
