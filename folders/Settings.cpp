/*
 * Carries the program's settings between the shared state and two places: the registry key, which
 * holds version, notices, start choice and print values, and the settings store, which holds
 * option digits, common text, album folders and the default folder. Loading overlays stored values
 * on defaults already in the state, and unreadable ones mostly leave those defaults alone. Saving
 * takes the options from the main window's boxes when it is loaded, else from the state. The
 * option digits are one positional text, so reader and writers must agree on its order. Store
 * failures are shown as numbered messages, and saving carries on after them.
 */
#include "folders/Settings.h"

#include "common/Context.h"
#include "common/MainWindowFace.h"
#include "common/Registry.h"
#include "platform/AppInfo.h"
#include "platform/Program.h"
#include "platform/fs/Paths.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/MessageService.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace ld {

namespace {

const QString OptionsValueName = QStringLiteral("OptionsValue");
const QString CommonTextValueName = QStringLiteral("CommonTextValue");
const QString DefaultFolderValueName = QStringLiteral("DefaultFolderValue");

QString albumValueName(int slot) {
    return QStringLiteral("AlbumName%1Value").arg(slot);
}

// The option variables in digit order (digit 1 first).
std::array<int*, 15> optionDigits(SharedState& s) {
    // This order is the stored format: moving an entry changes the meaning of texts already
    // stored. ExitValuesFromMainWindow builds the same order from the boxes. The pointers lead
    // into s, so the array must not outlive it.
    return {&s.OptExpressPrint,  &s.AutoScreenFit, &s.OptKeepOriginal,     &s.OptShowDate,
            &s.OptShowDateTime,  &s.OptAutoAssign, &s.OptSetToolTips,      &s.OptThumbNailMode,
            &s.OptCaps1,         &s.OptCapsA,      &s.OptAppendToExisting, &s.OptShowNewName,
            &s.OptUseCommonText, &s.OptSpace,      &s.OptAlwaysSaveNames};
}

// A stored option or notice digit: 0 or 1, or none for any other character.
bool flagDigit(QChar c, int& value) {
    // For any other character value is left as it was, and the callers then skip their assignment.
    if (c == QLatin1Char('0') || c == QLatin1Char('1')) {
        value = c.digitValue();
        return true;
    }
    return false;
}

QChar digitOf(int value) {
    // Anything but 1 is written as 0, so the text holds only characters that flagDigit accepts.
    return value == 1 ? QLatin1Char('1') : QLatin1Char('0');
}

QString boolText(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// "True"/"False" in any letter case; false when the text is neither.
bool readBool(const QString& text, bool& value) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    return false;
}

bool anyAlbumFolder(const SharedState& s) {
    for (const QString& folder : s.AlbumFolders) {
        if (!folder.isEmpty())
            return true;
    }
    return false;
}

// Opens the program's registry key on a new instance. Failure leaves its cache empty.
RegistryResult openProgramKey(CRegistry& registry) {
    registry.setRoot(HKEY_LOCAL_MACHINE);
    return registry.setKey(settings::RegistryKey);
}

} // namespace

QString InstalledVersionText() {
    // The parts are joined without separators: 4, 1 and 7 give "417". SaveSettings stores this
    // text and LoadSettings compares against it.
    return QString::number(AppInfo::versionMajor()) + QString::number(AppInfo::versionMinor()) +
           QString::number(AppInfo::versionRevision());
}

// Peels digits off the front of the text, one per option. Characters other than 0 and 1 leave
// their option unchanged. The album folders must already be loaded, because digit 15 depends on
// them.
void ReadOptionsValue(SharedState& state, const QString& stored) {
    // front() needs at least one character; after this test t never becomes empty, as each right()
    // below asks for two or more.
    if (stored.isEmpty())
        return;
    const auto digits = optionDigits(state);
    auto assign = [&digits](int digit, QChar c) {
        int value = 0;
        if (flagDigit(c, value))
            *digits[static_cast<size_t>(digit - 1)] = value;
    };
    // Older releases stored fewer digits, always the tail of the fifteen: 13 characters hold
    // digits 3-15, 12 hold 4-15, 10 hold 6-15. Any other length is read as digits 6-15.
    QString t = stored;
    // Each block leaves the length that the next one tests for: 15 shrinks to 13, then 12, then
    // 10, so a full text passes through all three.
    if (t.size() == 15) {
        assign(1, t.front());
        t = t.right(14);
        assign(2, t.front());
        t = t.right(13);
    }
    if (t.size() == 13) {
        assign(3, t.front());
        t = t.right(12);
    }
    if (t.size() == 12) {
        assign(4, t.front());
        t = t.right(11);
        assign(5, t.front());
        t = t.right(10);
    }
    assign(6, t.front());
    // With ten characters left, k = 9 puts the second one in front for digit 7, and k = 2 leaves
    // two, the first being digit 14. The last character is then digit 15.
    for (int k = 9, digit = 7; k >= 2; --k, ++digit) {
        t = t.right(k); // all of t when it is shorter
        assign(digit, t.front());
    }
    // Digit 15, OptAlwaysSaveNames, is taken over only when at least one album folder is set.
    if (anyAlbumFolder(state))
        assign(15, t.back());
}

QString OptionsValueFromState(const SharedState& state) {
    // optionDigits hands out writable pointers, hence the cast; they are only read here.
    auto digits = optionDigits(const_cast<SharedState&>(state));
    QString text;
    for (const int* digit : digits)
        text += digitOf(*digit);
    return text;
}

QString FeatureMessageStatusText(const SharedState& state) {
    QString text;
    // Written from screen 5 down to 0, the order ReadFeatureMessageStatus expects: with only
    // screen 0 switched off the text is "000001".
    for (int screen = 5; screen >= 0; --screen)
        text += digitOf(state.NoticeDoNotShow[static_cast<size_t>(screen)]);
    return text;
}

void ReadFeatureMessageStatus(SharedState& state, const QString& text) {
    if (text.isEmpty())
        return;
    // Screen 5 is the first character; screens 4 to 0 count from the right, a short text
    // giving its first character where it has no such place.
    auto read = [&state](int screen, QChar c) {
        int value = 0;
        if (flagDigit(c, value))
            state.NoticeDoNotShow[static_cast<size_t>(screen)] = value;
    };
    // Six characters give each screen its own. A short text such as "10" gives screens 5 to 1 the
    // '1' and screen 0 the '0'.
    read(5, text.front());
    for (int screen = 4; screen >= 0; --screen)
        read(screen, text.right(screen + 1).front());
}

QString NumberText(double value) {
    // The shortest text that reads back as the same number: "50", "2.54", and every digit a
    // computed offset needs to come back unchanged.
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

// Reads in the C locale, matching NumberText, so the user's regional settings do not matter. On
// failure, including infinity and NaN, value keeps its content, which lets callers keep their
// default.
bool ReadNumber(const QString& text, double& value) {
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

QString AlbumNameOf(const QString& albumFolder) {
    // A root has no last component to serve as a name, so it gets an empty one, as an unset slot
    // does.
    if (albumFolder.isEmpty() || Paths::isRoot(albumFolder))
        return QString();
    return Paths::lastComponent(albumFolder);
}

void ReportSettingsProblems(Context& context, const QStringList& problems) {
    for (const QString& problem : problems) {
        if (!problem.isEmpty())
            context.services.messages->ok(problem + QStringLiteral(" Nothing has been lost."));
    }
}

// Needs AppId and the defaults in place, as StartProgram arranges. Steps that depend on each other
// are the version before the notices and the albums before the option digits.
void LoadSettings(Context& context) {
    SharedState& s = context.state;

    CRegistry registry(context);
    (void)openProgramKey(registry); // a key that cannot be opened reads as empty values

    const QString installed = registry.GetValue(QStringLiteral("InstalledVersion"));
    // Notice choices count only for the version that stored them; after a version change they are
    // ignored and the notices can show again.
    if (!installed.isEmpty() && installed == InstalledVersionText())
        ReadFeatureMessageStatus(s, registry.GetValue(QStringLiteral("FeatureMessageStatus")));

    s.MainWindowChoice = registry.GetValue(QStringLiteral("MainProcessChoice"));
    if (s.MainWindowChoice.isEmpty())
        s.MainWindowChoice = QStringLiteral("2");

    double number = 0.0;
    if (ReadNumber(registry.GetValue(QStringLiteral("PrintUnitsLeft")), number))
        s.PrintLeftSetting = number;
    if (ReadNumber(registry.GetValue(QStringLiteral("PrintUnitsTop")), number))
        s.PrintTopSetting = number;
    if (ReadNumber(registry.GetValue(QStringLiteral("PrintScale")), number))
        s.PrintScaleSetting = number;
    // Catches both a stored zero and a state that was never given a scale, and uses 50 instead.
    if (s.PrintScaleSetting == 0.0)
        s.PrintScaleSetting = 50.0;

    bool flag = false;
    if (readBool(registry.GetValue(QStringLiteral("PrintLandscape")), flag))
        s.PrintLandscapeSetting = flag;
    const QString centre = registry.GetValue(QStringLiteral("PrintCenter"));
    // An absent value means true, but a present one must read as "True": "False" and unreadable
    // text both give false. readBool runs first, so flag is fresh when it is tested. PrintFit
    // below follows the same rule.
    s.PrintCentreSetting = centre.isEmpty() ? true : (readBool(centre, flag) && flag);
    const QString fit = registry.GetValue(QStringLiteral("PrintFit"));
    s.PrintFitSetting = fit.isEmpty() ? true : (readBool(fit, flag) && flag);
    if (readBool(registry.GetValue(QStringLiteral("PrintMetricUnits")), flag))
        s.PrintMetricSetting = flag;

    SettingsStore& store = *context.services.settings;
    for (int slot = 0; slot < 6; ++slot) {
        const QString folder = store.get(s.AppId, albumValueName(slot));
        // A folder path always ends in a separator; one stored without it gets it.
        s.AlbumFolders[static_cast<size_t>(slot)] = Paths::withTrailingSeparator(folder);
        s.AlbumNames[static_cast<size_t>(slot)] = AlbumNameOf(folder);
    }

    // Must come after the album loop, since ReadOptionsValue looks at AlbumFolders to decide on
    // digit 15.
    ReadOptionsValue(s, store.get(s.AppId, OptionsValueName));

    // Only ever switches tips off; the true value comes from the caller's default.
    if (s.OptSetToolTips == 0)
        s.ToolTipsOn = false;
}

// Returns true only when a default folder is stored and moveListsTo could go there. If the move
// fails, DefaultFolder still holds the stored path and the message records the problem.
bool RestoreDefaultFolder(Context& context,
                          const std::function<bool(const QString& folder)>& moveListsTo) {
    SharedState& s = context.state;
    s.DefaultFolder = context.services.settings->get(s.AppId, DefaultFolderValueName);
    if (s.DefaultFolder.isEmpty())
        return false;
    if (moveListsTo(s.DefaultFolder)) {
        s.DefaultFolderMessage.clear();
        return true;
    }
    s.DefaultFolderMessage = settings::DefaultFolderMissing;
    return false;
}

bool SaveDefaultFolder(Context& context, const QString& folderPath) {
    SharedState& s = context.state;
    // Set before the store is written, so this run uses the new folder even when saving it fails.
    s.DefaultFolder = folderPath;
    const bool ok =
        context.services.settings->set(s.AppId, DefaultFolderValueName, folderPath).ok();
    s.StoreResult = ok ? 1 : 0;
    if (!ok) {
        showNumberedMessage(context, MessageCode::LD013);
        return false;
    }
    s.DefaultFolderMessage.clear();
    return true;
}

// Writes the settings store first and the registry second. A failed store value is reported and
// the rest are still written; the caller only selects which message codes are used.
void SaveSettings(Context& context, SaveCaller caller) {
    SharedState& s = context.state;
    SettingsStore& store = *context.services.settings;
    const bool fromStartup = caller == SaveCaller::StartupWindow;

    // StoreResult reflects the latest write only, so each later call overwrites the outcome of the
    // one before.
    auto set = [&](const QString& name, const QString& value) {
        const bool ok = store.set(s.AppId, name, value).ok();
        s.StoreResult = ok ? 1 : 0;
        return ok;
    };

    // With the main window not loaded there are no boxes to read, so the digits come from the
    // state. The tool tip option is first brought in line with ToolTipsOn, which may have changed
    // during the run.
    if (!s.MainFormLoaded) {
        s.OptSetToolTips = s.ToolTipsOn ? 1 : 0;
        if (!set(OptionsValueName, OptionsValueFromState(s)))
            showNumberedMessage(context, MessageCode::LD030);
        // The common prefix and the album values keep what was stored.
    } else {
        const MainWindowExitValues values = ExitValuesFromMainWindow(context);
        if (!set(OptionsValueName, values.optionsValue))
            showNumberedMessage(context, fromStartup ? MessageCode::LD011 : MessageCode::LD001);
        if (!set(CommonTextValueName, values.commonText))
            showNumberedMessage(context, fromStartup ? MessageCode::LD012 : MessageCode::LD002);
        for (int slot = 0; slot < 6; ++slot) {
            if (values.saveAlbums) {
                // The result of albumSaveCode is dereferenced directly, so it must hold a code for
                // both kinds of caller and for slots 0 to 5.
                if (!set(albumValueName(slot), s.AlbumFolders[static_cast<size_t>(slot)]))
                    showNumberedMessage(context, *albumSaveCode(caller, slot));
            } else {
                // A failed delete is not reported.
                s.StoreResult = store.remove(s.AppId, albumValueName(slot)).ok() ? 1 : 0;
            }
        }
    }

    CRegistry registry(context);
    const RegistryResult opened = openProgramKey(registry);
    if (!opened.ok()) {
        // Without the key no registry value can be written; the values above stay written.
        context.services.messages->ok(opened.description);
        return;
    }
    // A message appears only when SetValue fails and lastError confirms an error. The remaining
    // values are still tried, so several messages can follow one another.
    auto write = [&](const QString& name, const QString& value) {
        if (!registry.SetValue(name, value) && !registry.lastError().ok())
            context.services.messages->ok(registry.lastError().description);
    };
    // Stored together with the notice digits below, because LoadSettings accepts those only when
    // this version matches.
    write(QStringLiteral("InstalledVersion"), InstalledVersionText());
    write(QStringLiteral("FeatureMessageStatus"), FeatureMessageStatusText(s));
    write(QStringLiteral("MainProcessChoice"), s.MainWindowChoice);
    write(QStringLiteral("PrintUnitsLeft"), NumberText(s.PrintLeftSetting));
    write(QStringLiteral("PrintUnitsTop"), NumberText(s.PrintTopSetting));
    write(QStringLiteral("PrintScale"), NumberText(s.PrintScaleSetting));
    write(QStringLiteral("PrintLandscape"), boolText(s.PrintLandscapeSetting));
    write(QStringLiteral("PrintCenter"), boolText(s.PrintCentreSetting));
    write(QStringLiteral("PrintFit"), boolText(s.PrintFitSetting));
    write(QStringLiteral("PrintMetricUnits"), boolText(s.PrintMetricSetting));
}

// Collects what SaveSettings stores from the main window's controls. Without a main window the
// default-built values are returned.
MainWindowExitValues ExitValuesFromMainWindow(const Context& context) {
    MainWindowExitValues values;
    const MainWindowFace* main = context.state.MainForm;
    if (!main)
        return values;
    // The boxes in the order of their digits, with the automatic screen fit as digit 2.
    values.optionsValue += digitOf(main->optionBox(OptionBox::ExpressPrint));
    values.optionsValue += digitOf(context.state.AutoScreenFit);
    // Walks the enumeration by number, so its members from KeepOriginal to AlwaysSaveNames must
    // stay consecutive and in digit order; they supply digits 3 to 15.
    for (int box = static_cast<int>(OptionBox::KeepOriginal);
         box <= static_cast<int>(OptionBox::AlwaysSaveNames); ++box)
        values.optionsValue += digitOf(main->optionBox(static_cast<OptionBox>(box)));
    values.commonText = main->commonPrefix();
    values.saveAlbums = main->saveAlbumsOnExit();
    return values;
}

// The program ends even when some values could not be saved, as SaveSettings reports failures but
// returns nothing.
void SaveSettingsAndEnd(Context& context, SaveCaller caller) {
    SaveSettings(context, caller);
    Program::end();
}

} // namespace ld
