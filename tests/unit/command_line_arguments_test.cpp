#include "cli/command_line_arguments.h"
#include "media/outputs/output_folder.h"
#include "media/plans/logo_choice.h"
#include "tests/support/test_main.h"
#include "tests/support/test_world.h"

namespace {

QString number(double value)
{
    return QString::number(value, 'g', 17);
}

// The slideshow's look when it is not the default of still pictures and cuts.
QString look_summary(const SlideshowLook &look)
{
    const FormatPreset &format = look.format;
    const bool wide = format.format_name == u"16x9"_s && format.width == 1920;
    if (look.transition == Transition::None && look.motion == Motion::None &&
        look.transition_seconds == DEFAULT_TRANSITION_SECONDS && wide)
        return {};
    return u" transition=%1 %2s motion=%3"_s.arg(transition_key(look.transition),
                                                 number(look.transition_seconds),
                                                 motion_key(look.motion)) +
           (wide ? QString()
                 : u" format=%1 %2x%3"_s.arg(format.format_name)
                       .arg(format.width)
                       .arg(format.height));
}

// The logo asked for, when there is one.
QString logo_summary(const std::optional<LogoChoice> &logo)
{
    if (!logo)
        return {};
    return u" logo=%1 %2 size=%3 opacity=%4 margin=%5"_s.arg(logo->path,
                                                             logo_corner_key(logo->corner),
                                                             number(logo->size_percent),
                                                             number(logo->opacity_percent),
                                                             number(logo->margin_percent));
}

// One line that says everything a parse gave.
QString summary(const CommandLine &command)
{
    if (const auto *command_export = std::get_if<ExportCommand>(&command)) {
        const ExportRequest *e = &command_export->request;
        const QString preset = e->preset ? e->preset->format_name : u"(all)"_s;
        const QString trim =
            e->trim.whole()
                ? QString()
                : u" from %1 to %2"_s.arg(number(e->trim.start),
                                          e->trim.end ? number(*e->trim.end) : u"the end"_s);
        return u"export %1 [%2] thumbnail=%3 output=%4 fill=%5"_s.arg(
                   preset,
                   command_export->videos.join(u" | "_s),
                   e->thumbnail,
                   e->output_folder,
                   fill_mode_key(e->fill)) +
               trim + (e->loudness ? u" loudness=%1"_s.arg(number(*e->loudness)) : QString()) +
               (e->overlays.subtitles.isEmpty() ? QString()
                                                : u" subtitles="_s + e->overlays.subtitles) +
               logo_summary(e->overlays.logo);
    }
    if (const auto *p = std::get_if<PreviewCommand>(&command)) {
        return u"preview %1 %2 at %3 fill=%4 output=%5"_s.arg(p->preset->format_name,
                                                              p->video,
                                                              number(p->at),
                                                              fill_mode_key(p->fill),
                                                              p->output) +
               (p->overlays.subtitles.isEmpty() ? QString()
                                                : u" subtitles="_s + p->overlays.subtitles) +
               logo_summary(p->overlays.logo);
    }
    if (const auto *s = std::get_if<SlideshowCommand>(&command)) {
        return u"slideshow [%1] by %2 music=%3 %4s each %5s in all %6 output=%7 fill=%8"_s
                   .arg(s->pictures.join(u" | "_s))
                   .arg(picture_order_key(s->order))
                   .arg(
                       s->music, number(s->timing.image_duration), number(s->timing.total_duration))
                   .arg(s->language, s->output_folder, fill_mode_key(s->fill)) +
               (s->loudness ? u" loudness=%1"_s.arg(number(*s->loudness)) : QString()) +
               look_summary(s->look) + logo_summary(s->logo);
    }
    if (const auto *t = std::get_if<TextCommand>(&command))
        return u"text: "_s + t->text.section(u'\n', 0, 0);
    return u"usage: "_s + std::get<UsageError>(command).text;
}

QString usage(const QString &command, const QString &text)
{
    return u"usage: %1\nRun \"tavimo %2 --help\" for its options."_s.arg(text, command);
}

// The names p1.png to p{count}.png, last first.
QStringList pictures_down_from(int count)
{
    QStringList names;
    for (int i = count; i >= 1; --i)
        names << u"p%1.png"_s.arg(i);
    return names;
}

} // namespace

class CommandLineArgumentsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void argumentsGiveTheirCommand_data();
    void argumentsGiveTheirCommand();
    void helpListsEachCommandsOptions_data();
    void helpListsEachCommandsOptions();
    void commandLineOrWindowIsChosenByTheFirstArgument_data();
    void commandLineOrWindowIsChosenByTheFirstArgument();
};

void CommandLineArgumentsTest::argumentsGiveTheirCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // "{default}" is the default output folder

    const QString out = u"output={default}"_s;
    QTest::newRow("export of one video")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s}
        << u"export 16x9 [a.mp4] thumbnail= "_s + out + u" fill=black-bars"_s;
    QTest::newRow("export of two videos with a thumbnail and a folder")
        << QStringList{u"export"_s,
                       u"9x16"_s,
                       u"a.mp4"_s,
                       u"b c.mp4"_s,
                       u"--thumbnail"_s,
                       u"t.png"_s,
                       u"--output"_s,
                       u"~/out"_s}
        << u"export 9x16 [a.mp4 | b c.mp4] thumbnail=t.png output=~/out fill=black-bars"_s;
    QTest::newRow("options first, with =")
        << QStringList{u"export"_s, u"--output=out"_s, u"1x1"_s, u"a.mp4"_s}
        << u"export 1x1 [a.mp4] thumbnail= output=out fill=black-bars"_s;
    QTest::newRow("a video that begins with a dash, after --")
        << QStringList{u"export"_s, u"16x9"_s, u"--"_s, u"-clip.mp4"_s}
        << u"export 16x9 [-clip.mp4] thumbnail= "_s + out + u" fill=black-bars"_s;
    QTest::newRow("every preset") << QStringList{u"export"_s, u"all"_s, u"a.mp4"_s, u"b.mp4"_s}
                                  << u"export (all) [a.mp4 | b.mp4] thumbnail= "_s + out +
                                         u" fill=black-bars"_s;
    QTest::newRow("a preset in capitals, as languages and fill modes are taken")
        << QStringList{u"export"_s, u"9X16"_s, u"a.mp4"_s}
        << u"export 9x16 [a.mp4] thumbnail= "_s + out + u" fill=black-bars"_s;
    QTest::newRow("every preset in capitals")
        << QStringList{u"export"_s, u"ALL"_s, u"a.mp4"_s}
        << u"export (all) [a.mp4] thumbnail= "_s + out + u" fill=black-bars"_s;
    QTest::newRow("an empty output folder is no folder")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--output"_s, u""_s}
        << usage(u"export"_s,
                 u"The output folder is empty: name a folder (\".\" for the current one)."_s);
    QTest::newRow("the current folder is named")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--output="_s + u"."_s}
        << u"export 16x9 [a.mp4] thumbnail= output=. fill=black-bars"_s;
    QTest::newRow("an empty slideshow folder is no folder")
        << QStringList{u"slideshow"_s, u"a.png"_s, u"b.png"_s, u"--total"_s, u"4"_s, u"--output="_s}
        << usage(u"slideshow"_s,
                 u"The output folder is empty: name a folder (\".\" for the current one)."_s);
    QTest::newRow("the newest preset")
        << QStringList{u"export"_s, u"4x5"_s, u"a.mp4"_s}
        << u"export 4x5 [a.mp4] thumbnail= "_s + out + u" fill=black-bars"_s;
    QTest::newRow("a fill mode by its word")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--fill"_s, u"crop-to-fill"_s}
        << u"export 16x9 [a.mp4] thumbnail= "_s + out + u" fill=crop-to-fill"_s;
    QTest::newRow("a fill mode by its name")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--fill"_s, u"Blurred background"_s}
        << u"export 16x9 [a.mp4] thumbnail= "_s + out + u" fill=blurred-background"_s;
    QTest::newRow("even loudness, a negative value after the option")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--loudness"_s, u"-14"_s}
        << u"export 16x9 [a.mp4] thumbnail= "_s + out + u" fill=black-bars loudness=-14"_s;
    QTest::newRow("subtitles, as given, read by the run")
        << QStringList{u"export"_s, u"all"_s, u"a.mp4"_s, u"--subtitles"_s, u"my subs.srt"_s}
        << u"export (all) [a.mp4] thumbnail= "_s + out +
               u" fill=black-bars subtitles=my subs.srt"_s;
    QTest::newRow("even loudness with '='")
        << QStringList{u"export"_s, u"16x9"_s, u"--loudness=-23.5"_s, u"a.mp4"_s}
        << u"export 16x9 [a.mp4] thumbnail= "_s + out + u" fill=black-bars loudness=-23.5"_s;
    const QString loudness_range = u"The loudness must be a number from -70 to -5 LUFS, not "_s;
    QTest::newRow("loudness louder than loudnorm takes")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--loudness"_s, u"-2"_s}
        << usage(u"export"_s, loudness_range + u"\"-2\"."_s);
    QTest::newRow("loudness not a number")
        << QStringList{u"slideshow"_s,
                       u"a.png"_s,
                       u"b.png"_s,
                       u"--total"_s,
                       u"4"_s,
                       u"--loudness"_s,
                       u"loud"_s}
        << usage(u"slideshow"_s, loudness_range + u"\"loud\"."_s);
    QTest::newRow("unknown fill mode")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--fill"_s, u"blur"_s}
        << usage(u"export"_s,
                 u"Unknown fill mode \"blur\": use one of black-bars, blurred-background, "
                 u"crop-to-fill."_s);
    QTest::newRow("export without a preset")
        << QStringList{u"export"_s}
        << usage(u"export"_s, u"Name a PRESET (16x9, 9x16, 1x1, 4x5 or all) and a VIDEO."_s);
    QTest::newRow("export without a video")
        << QStringList{u"export"_s, u"16x9"_s} << usage(u"export"_s, u"Name at least one VIDEO."_s);
    QTest::newRow("unknown preset")
        << QStringList{u"export"_s, u"4x3"_s, u"a.mp4"_s}
        << usage(u"export"_s, u"Unknown preset \"4x3\": use one of 16x9, 9x16, 1x1, 4x5 or all."_s);
    QTest::newRow("video before the preset")
        << QStringList{u"export"_s, u"a.mp4"_s, u"16x9"_s}
        << usage(u"export"_s,
                 u"Unknown preset \"a.mp4\": use one of 16x9, 9x16, 1x1, 4x5 or all."_s);
    QTest::newRow("an option export does not have")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--music"_s, u"m.mp3"_s}
        << usage(u"export"_s, u"Unknown option 'music'."_s);
    QTest::newRow("an option without its value")
        << QStringList{u"export"_s, u"16x9"_s, u"a.mp4"_s, u"--output"_s}
        << usage(u"export"_s, u"Missing value after '--output'."_s);
    QTest::newRow("an option given twice")
        << QStringList{u"export"_s,
                       u"16x9"_s,
                       u"a.mp4"_s,
                       u"--thumbnail"_s,
                       u"a.png"_s,
                       u"--thumbnail"_s,
                       u"b.png"_s}
        << usage(u"export"_s, u"--thumbnail is given more than once."_s);

    QTest::newRow("slideshow by name unless told, seconds per picture")
        << QStringList{u"slideshow"_s,
                       u"p10.png"_s,
                       u"p9.png"_s,
                       u"p1.png"_s,
                       u"--seconds-per-picture"_s,
                       u"2.5"_s}
        << u"slideshow [p10.png | p9.png | p1.png] by name music= 2.5s each 7.5s in all EN "_s +
               out + u" fill=black-bars"_s;
    QTest::newRow("slideshow with a total, music, language and folder")
        << QStringList{u"slideshow"_s,
                       u"a.png"_s,
                       u"b.png"_s,
                       u"--total"_s,
                       u"9"_s,
                       u"--music"_s,
                       u"m.mp3"_s,
                       u"--language"_s,
                       u"de"_s,
                       u"--output"_s,
                       u"o"_s,
                       u"--fill"_s,
                       u"blurred-background"_s}
        << u"slideshow [a.png | b.png] by name music=m.mp3 4.5s each 9s in all DE output=o "
           u"fill=blurred-background"_s;
    const QStringList many = pictures_down_from(101);
    QTest::newRow("101 pictures, timed as the 100 used")
        << QStringList{u"slideshow"_s} + many + QStringList{u"--total"_s, u"50"_s}
        << u"slideshow [%1] by name music= 0.5s each 50s in all EN "_s.arg(many.join(u" | "_s)) +
               out + u" fill=black-bars"_s;
    const QStringList two{u"slideshow"_s, u"a.png"_s, u"b.png"_s};
    for (const char *order : {"as-given", "name", "date"}) {
        QTest::addRow("in the order %s", order)
            << two + QStringList{u"--total"_s, u"5"_s, u"--order"_s, QString::fromLatin1(order)}
            << u"slideshow [a.png | b.png] by %1 music= 2.5s each 5s in all EN "_s.arg(
                   QString::fromLatin1(order)) +
                   out + u" fill=black-bars"_s;
    }
    QTest::newRow("an unknown order")
        << two + QStringList{u"--total"_s, u"5"_s, u"--order"_s, u"random"_s}
        << usage(u"slideshow"_s, u"Unknown order \"random\": use one of as-given, name, date."_s);
    QTest::newRow("an order in capitals")
        << two + QStringList{u"--total"_s, u"5"_s, u"--order=Date"_s}
        << usage(u"slideshow"_s, u"Unknown order \"Date\": use one of as-given, name, date."_s);
    QTest::newRow("no order after --order")
        << two + QStringList{u"--total"_s, u"5"_s, u"--order"_s}
        << usage(u"slideshow"_s, u"Missing value after '--order'."_s);
    QTest::newRow("one picture") << QStringList{u"slideshow"_s, u"a.png"_s, u"--total"_s, u"5"_s}
                                 << usage(u"slideshow"_s,
                                          u"A slideshow needs at least 2 pictures."_s);
    const QString one_timing = u"Give either --seconds-per-picture S or --total S."_s;
    QTest::newRow("both timings") << two + QStringList{u"--total"_s,
                                                       u"5"_s,
                                                       u"--seconds-per-picture"_s,
                                                       u"2"_s}
                                  << usage(u"slideshow"_s, one_timing);
    QTest::newRow("no timing") << two << usage(u"slideshow"_s, one_timing);
    QTest::newRow("under a second a picture")
        << two + QStringList{u"--seconds-per-picture"_s, u"0.5"_s}
        << usage(u"slideshow"_s, u"Seconds per image must be at least one second."_s);
    QTest::newRow("a total that is no number")
        << two + QStringList{u"--total"_s, u"abc"_s}
        << usage(u"slideshow"_s, u"\"abc\" is not a number."_s);
    QTest::newRow("a total of nothing")
        << two + QStringList{u"--total"_s, u"0"_s}
        << usage(u"slideshow"_s, u"The total length must be greater than zero."_s);
    QTest::newRow("unknown language")
        << two + QStringList{u"--total"_s, u"5"_s, u"--language"_s, u"xx"_s}
        << usage(u"slideshow"_s,
                 u"Unknown language \"xx\": use one of EN, NL, DE, FR, ES, IT, PT."_s);
    QTest::newRow("unknown fill mode for a slideshow")
        << two + QStringList{u"--total"_s, u"5"_s, u"--fill"_s, u"stretch"_s}
        << usage(u"slideshow"_s,
                 u"Unknown fill mode \"stretch\": use one of black-bars, blurred-background, "
                 u"crop-to-fill."_s);
    const QString four_each = u"slideshow [a.png | b.png] by name music= 4s each 8s in all EN "_s +
                              out + u" fill=black-bars"_s;
    const QStringList two_of_four = two + QStringList{u"--seconds-per-picture"_s, u"4"_s};
    QTest::newRow("a crossfade of the default length, with zoom")
        << two_of_four + QStringList{u"--transition"_s, u"crossfade"_s, u"--motion"_s, u"zoom"_s}
        << four_each + u" transition=crossfade 0.5s motion=zoom"_s;
    QTest::newRow("a crossfade of half a picture, in capitals")
        << two_of_four +
               QStringList{u"--transition"_s, u"Crossfade"_s, u"--transition-seconds"_s, u"2"_s}
        << four_each + u" transition=crossfade 2s motion=none"_s;
    QTest::newRow("the shortest crossfade")
        << two_of_four + QStringList{u"--transition=crossfade"_s, u"--transition-seconds=0.1"_s}
        << four_each + u" transition=crossfade 0.10000000000000001s motion=none"_s;
    QTest::newRow("cuts and still pictures said out loud are the default")
        << two_of_four + QStringList{u"--transition"_s, u"none"_s, u"--motion"_s, u"none"_s}
        << four_each;
    const QString crossfade_range =
        u"The crossfade must last from 0.1 to 2.000 seconds (half a picture's time)."_s;
    QTest::newRow("a crossfade longer than half a picture")
        << two_of_four +
               QStringList{u"--transition"_s, u"crossfade"_s, u"--transition-seconds"_s, u"2.01"_s}
        << usage(u"slideshow"_s, crossfade_range);
    QTest::newRow("a crossfade shorter than a tenth")
        << two_of_four +
               QStringList{u"--transition"_s, u"crossfade"_s, u"--transition-seconds"_s, u"0.09"_s}
        << usage(u"slideshow"_s, crossfade_range);
    QTest::newRow("a crossfade for pictures too short to hold one")
        << two + QStringList{u"--total"_s, u"0.3"_s, u"--transition"_s, u"crossfade"_s}
        << usage(u"slideshow"_s, u"A crossfade needs pictures of at least 0.2 seconds each."_s);
    QTest::newRow("a crossfade length that is no number")
        << two_of_four +
               QStringList{u"--transition"_s, u"crossfade"_s, u"--transition-seconds"_s, u"long"_s}
        << usage(u"slideshow"_s, u"\"long\" is not a number."_s);
    QTest::newRow("a crossfade length without a crossfade")
        << two_of_four + QStringList{u"--transition-seconds"_s, u"1"_s}
        << usage(u"slideshow"_s, u"--transition-seconds needs --transition crossfade."_s);
    QTest::newRow("unknown transition")
        << two_of_four + QStringList{u"--transition"_s, u"wipe"_s}
        << usage(u"slideshow"_s, u"Unknown transition \"wipe\": use none or crossfade."_s);
    QTest::newRow("unknown motion")
        << two_of_four + QStringList{u"--motion"_s, u"spin"_s}
        << usage(u"slideshow"_s, u"Unknown motion \"spin\": use none, zoom or pan."_s);
    QTest::newRow("a pan in 9:16, in capitals")
        << two_of_four + QStringList{u"--motion"_s, u"Pan"_s, u"--format"_s, u"9X16"_s}
        << four_each + u" transition=none 0.5s motion=pan format=9x16 1080x1920"_s;
    QTest::newRow("16:9 said out loud is the default")
        << two_of_four + QStringList{u"--format=16x9"_s} << four_each;
    QTest::newRow("unknown format")
        << two_of_four + QStringList{u"--format"_s, u"3x2"_s}
        << usage(u"slideshow"_s, u"Unknown format \"3x2\": use one of 16x9, 9x16, 1x1, 4x5."_s);
    QTest::newRow("a format given twice")
        << two_of_four + QStringList{u"--format"_s, u"1x1"_s, u"--format"_s, u"4x5"_s}
        << usage(u"slideshow"_s, u"--format is given more than once."_s);
    QTest::newRow("a slideshow with a logo in capitals")
        << two_of_four + QStringList{u"--logo"_s, u"me.webp"_s, u"--logo-corner"_s, u"TOP-LEFT"_s}
        << four_each + u" logo=me.webp top-left size=12 opacity=80 margin=3"_s;
    QTest::newRow("a timing given twice")
        << two + QStringList{u"--total"_s, u"5"_s, u"--total"_s, u"6"_s}
        << usage(u"slideshow"_s, u"--total is given more than once."_s);

    const QStringList one{u"export"_s, u"9x16"_s, u"a.mp4"_s};
    const QString exported = u"export 9x16 [a.mp4] thumbnail= "_s + out + u" fill=black-bars"_s;
    QTest::newRow("a logo as the defaults have it")
        << one + QStringList{u"--logo"_s, u"logo.png"_s}
        << exported + u" logo=logo.png bottom-right size=12 opacity=80 margin=3"_s;
    QTest::newRow("a logo's every choice, at their limits")
        << one + QStringList{u"--logo=l.heic"_s,
                             u"--logo-corner"_s,
                             u"top-right"_s,
                             u"--logo-size"_s,
                             u"50"_s,
                             u"--logo-opacity"_s,
                             u"1"_s}
        << exported + u" logo=l.heic top-right size=50 opacity=1 margin=3"_s;
    QTest::newRow("a logo's smallest size, fully opaque")
        << one + QStringList{u"--logo"_s,
                             u"l.png"_s,
                             u"--logo-corner"_s,
                             u"bottom-left"_s,
                             u"--logo-size"_s,
                             u"1"_s,
                             u"--logo-opacity"_s,
                             u"100"_s}
        << exported + u" logo=l.png bottom-left size=1 opacity=100 margin=3"_s;
    QTest::newRow("a logo's corner without a logo")
        << one + QStringList{u"--logo-corner"_s, u"top-left"_s}
        << usage(u"export"_s, u"--logo-corner needs --logo FILE."_s);
    QTest::newRow("a logo's opacity without a logo")
        << one + QStringList{u"--logo-opacity"_s, u"50"_s}
        << usage(u"export"_s, u"--logo-opacity needs --logo FILE."_s);
    QTest::newRow("a logo of no file")
        << one + QStringList{u"--logo="_s}
        << usage(u"export"_s, u"Give the logo's file: --logo FILE."_s);
    QTest::newRow("an unknown corner")
        << one + QStringList{u"--logo"_s, u"l.png"_s, u"--logo-corner"_s, u"middle"_s}
        << usage(u"export"_s,
                 u"Unknown corner \"middle\": use one of top-left, top-right, bottom-left, "
                 u"bottom-right."_s);
    const QString size_range = u"The logo's size must be from 1 to 50 percent of the frame."_s;
    QTest::newRow("a logo larger than half the frame")
        << one + QStringList{u"--logo"_s, u"l.png"_s, u"--logo-size"_s, u"50.5"_s}
        << usage(u"export"_s, size_range);
    QTest::newRow("a logo of no size")
        << one + QStringList{u"--logo"_s, u"l.png"_s, u"--logo-size"_s, u"0"_s}
        << usage(u"export"_s, size_range);
    QTest::newRow("a logo's opacity past 100")
        << one + QStringList{u"--logo"_s, u"l.png"_s, u"--logo-opacity"_s, u"101"_s}
        << usage(u"export"_s, u"The logo's opacity must be from 1 to 100 percent."_s);
    QTest::newRow("a logo's size that is no number")
        << one + QStringList{u"--logo"_s, u"l.png"_s, u"--logo-size"_s, u"big"_s}
        << usage(u"export"_s, u"\"big\" is not a number."_s);
    QTest::newRow("a range in seconds")
        << one + QStringList{u"--start"_s, u"2"_s, u"--end"_s, u"5.5"_s}
        << exported + u" from 2 to 5.5"_s;
    QTest::newRow("a range as clock times")
        << one + QStringList{u"--start=1:02.5"_s, u"--end=1:00:00"_s}
        << exported + u" from 62.5 to 3600"_s;
    QTest::newRow("a start alone runs to the clip's end")
        << one + QStringList{u"--start"_s, u"4"_s} << exported + u" from 4 to the end"_s;
    QTest::newRow("an end alone starts at the beginning")
        << one + QStringList{u"--end"_s, u"0:03"_s} << exported + u" from 0 to 3"_s;
    QTest::newRow("an empty start is the beginning")
        << one + QStringList{u"--start"_s, u""_s} << exported;
    QTest::newRow("a start that is no time")
        << one + QStringList{u"--start"_s, u"1:5"_s}
        << usage(u"export"_s, u"The Start \"1:5\" is not a time: "_s + expected::TIME_FORMS);
    QTest::newRow("a negative end")
        << one + QStringList{u"--end"_s, u"-3"_s}
        << usage(u"export"_s, u"The End cannot be before the clip's beginning (0:00)."_s);
    QTest::newRow("an end before the start")
        << one + QStringList{u"--start"_s, u"1:10"_s, u"--end"_s, u"65"_s}
        << usage(u"export"_s, u"The End (1:05.000) must come after the Start (1:10.000)."_s);
    QTest::newRow("an end at the start")
        << one + QStringList{u"--start"_s, u"5"_s, u"--end"_s, u"0:05.000"_s}
        << usage(u"export"_s, u"The End (0:05.000) must come after the Start (0:05.000)."_s);

    QTest::newRow("a preview") << QStringList{u"preview"_s,
                                              u"9x16"_s,
                                              u"a.mp4"_s,
                                              u"--at"_s,
                                              u"1:30"_s,
                                              u"--output"_s,
                                              u"p.png"_s}
                               << u"preview 9x16 a.mp4 at 90 fill=black-bars output=p.png"_s;
    QTest::newRow("a preview with subtitles and a logo")
        << QStringList{u"preview"_s,
                       u"1x1"_s,
                       u"a.mp4"_s,
                       u"--at"_s,
                       u"2"_s,
                       u"--subtitles"_s,
                       u"talk.vtt"_s,
                       u"--logo"_s,
                       u"l.jpg"_s,
                       u"--logo-size"_s,
                       u"20"_s,
                       u"--output"_s,
                       u"p.png"_s}
        << u"preview 1x1 a.mp4 at 2 fill=black-bars output=p.png subtitles=talk.vtt logo=l.jpg "
           u"bottom-right size=20 opacity=80 margin=3"_s;
    QTest::newRow("a preview's logo corner without a logo")
        << QStringList{u"preview"_s,
                       u"1x1"_s,
                       u"a.mp4"_s,
                       u"--at"_s,
                       u"2"_s,
                       u"--logo-size"_s,
                       u"20"_s,
                       u"--output"_s,
                       u"p.png"_s}
        << usage(u"preview"_s, u"--logo-size needs --logo FILE."_s);
    QTest::newRow("a preview with a fill mode, options first")
        << QStringList{u"preview"_s,
                       u"--fill=crop-to-fill"_s,
                       u"--output=p.png"_s,
                       u"--at=.5"_s,
                       u"4x5"_s,
                       u"a.mp4"_s}
        << u"preview 4x5 a.mp4 at 0.5 fill=crop-to-fill output=p.png"_s;
    QTest::newRow("a preview of every preset")
        << QStringList{u"preview"_s,
                       u"all"_s,
                       u"a.mp4"_s,
                       u"--at"_s,
                       u"1"_s,
                       u"--output"_s,
                       u"p.png"_s}
        << usage(u"preview"_s, u"Name a PRESET (16x9, 9x16, 1x1, 4x5) and a VIDEO."_s);
    QTest::newRow("a preview of two videos") << QStringList{u"preview"_s,
                                                            u"1x1"_s,
                                                            u"a.mp4"_s,
                                                            u"b.mp4"_s,
                                                            u"--at"_s,
                                                            u"1"_s,
                                                            u"--output"_s,
                                                            u"p.png"_s}
                                             << usage(u"preview"_s, u"Name one VIDEO."_s);
    QTest::newRow("a preview without a moment")
        << QStringList{u"preview"_s, u"1x1"_s, u"a.mp4"_s, u"--output"_s, u"p.png"_s}
        << usage(u"preview"_s, u"Give the moment to show: --at TIME."_s);
    QTest::newRow("a preview at no time")
        << QStringList{u"preview"_s,
                       u"1x1"_s,
                       u"a.mp4"_s,
                       u"--at"_s,
                       u"1,5"_s,
                       u"--output"_s,
                       u"p.png"_s}
        << usage(u"preview"_s, u"The moment \"1,5\" is not a time: "_s + expected::TIME_FORMS);
    QTest::newRow("a preview before the beginning")
        << QStringList{u"preview"_s,
                       u"1x1"_s,
                       u"a.mp4"_s,
                       u"--at=-0:01"_s,
                       u"--output"_s,
                       u"p.png"_s}
        << usage(u"preview"_s, u"The moment cannot be before the clip's beginning (0:00)."_s);
    QTest::newRow("a preview without a file to write")
        << QStringList{u"preview"_s, u"1x1"_s, u"a.mp4"_s, u"--at"_s, u"1"_s}
        << usage(u"preview"_s, u"Give the file to write: --output FILE.png."_s);

    QTest::newRow("unknown command")
        << QStringList{u"render"_s, u"a.mp4"_s}
        << u"usage: Unknown command \"render\": use export, preview or slideshow.\n"
           u"Run \"tavimo --help\" for how to use them."_s;
    QTest::newRow("help") << QStringList{u"--help"_s} << u"text: Usage: tavimo [FILE...]"_s;
    QTest::newRow("short help") << QStringList{u"-h"_s} << u"text: Usage: tavimo [FILE...]"_s;
}

void CommandLineArgumentsTest::argumentsGiveTheirCommand()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    TestWorld world;
    arguments.prepend(u"tavimo"_s);
    QCOMPARE(summary(parse_command_line(arguments)),
             expected.replace(u"{default}"_s, default_output_folder()));
}

void CommandLineArgumentsTest::helpListsEachCommandsOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage"); // the first line, which names the program, not its path
    QTest::addColumn<QStringList>("options");

    QTest::newRow("export") << QStringList{u"export"_s, u"--help"_s}
                            << u"Usage: tavimo export [options] PRESET VIDEO..."_s
                            << QStringList{u"--thumbnail <FILE>"_s,
                                           u"--output <DIR>"_s,
                                           u"--fill <MODE>"_s,
                                           u"--start <TIME>"_s,
                                           u"--end <TIME>"_s,
                                           u"--logo <FILE>"_s,
                                           u"--logo-corner <CORNER>"_s,
                                           u"--logo-size <PERCENT>"_s,
                                           u"--logo-opacity <PERCENT>"_s,
                                           u"16x9, 9x16, 1x1, 4x5 or all"_s};
    QTest::newRow("preview") << QStringList{u"preview"_s, u"--help"_s}
                             << u"Usage: tavimo preview [options] PRESET VIDEO"_s
                             << QStringList{u"--at <TIME>"_s,
                                            u"--fill <MODE>"_s,
                                            u"--output <FILE>"_s,
                                            u"--subtitles <FILE>"_s,
                                            u"--logo <FILE>"_s,
                                            u"PNG for a FILE ending in .png"_s,
                                            u"shown: 16x9, 9x16, 1x1,"_s};
    QTest::newRow("slideshow, with other arguments")
        << QStringList{u"slideshow"_s, u"a.png"_s, u"-h"_s}
        << u"Usage: tavimo slideshow [options] PICTURE..."_s
        << QStringList{u"--music <FILE>"_s,
                       u"--seconds-per-picture <S>"_s,
                       u"--total <S>"_s,
                       u"--output <DIR>"_s,
                       u"--language <CODE>"_s,
                       u"--fill <MODE>"_s,
                       u"--transition <KIND>"_s,
                       u"--transition-seconds <S>"_s,
                       u"--motion <KIND>"_s,
                       u"--format <PRESET>"_s,
                       u"--logo <FILE>"_s};
    QTest::newRow("the overview") << QStringList{u"--help"_s} << u"Usage: tavimo [FILE...]"_s
                                  << QStringList{
                                         u"tavimo export PRESET VIDEO..."_s,
                                         u"tavimo slideshow PICTURE..."_s,
                                         u"tavimo preview PRESET VIDEO --at TIME"_s,
                                         u"Exit status: 0 done, 1 failed, 2 wrong arguments."_s};
}

void CommandLineArgumentsTest::helpListsEachCommandsOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    QFETCH(QStringList, options);
    const CommandLine command = parse_command_line(QStringList{u"tavimo"_s} + arguments);
    QVERIFY(std::holds_alternative<TextCommand>(command));
    const QString text = std::get<TextCommand>(command).text;
    QCOMPARE(text.section(u'\n', 0, 0), usage);
    for (const QString &option : options)
        QVERIFY2(text.contains(option), qPrintable(option + u" in:\n"_s + text));
}

void CommandLineArgumentsTest::commandLineOrWindowIsChosenByTheFirstArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("command_line");

    QTest::newRow("nothing: the window") << QStringList() << false;
    QTest::newRow("export") << QStringList{u"export"_s} << true;
    QTest::newRow("slideshow") << QStringList{u"slideshow"_s, u"a.png"_s} << true;
    QTest::newRow("preview") << QStringList{u"preview"_s, u"16x9"_s} << true;
    for (const QString &option : {u"--help"_s, u"-h"_s, u"--version"_s, u"-v"_s})
        QTest::addRow("%s", qPrintable(option)) << QStringList{option} << true;
    QTest::newRow("a file a launcher passes") << QStringList{u"{root}/clip.mp4"_s} << false;
    QTest::newRow("a folder") << QStringList{u"{root}"_s} << false;
    QTest::newRow("a file named like a command's typo")
        << QStringList{u"{root}/exprt"_s, u"16x9"_s} << false;
    QTest::newRow("a typo of a command") << QStringList{u"exprt"_s, u"16x9"_s} << true;
    QTest::newRow("Qt's options for the window")
        << QStringList{u"-platform"_s, u"offscreen"_s} << false;
}

void CommandLineArgumentsTest::commandLineOrWindowIsChosenByTheFirstArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, command_line);
    TestWorld world;
    world.file(u"clip.mp4"_s);
    world.file(u"exprt"_s);
    arguments.replaceInStrings(u"{root}"_s, world.root());
    QCOMPARE(wants_command_line(QStringList{u"tavimo"_s} + arguments), command_line);
}

TAVIMO_ENGINE_TEST_MAIN(CommandLineArgumentsTest)
#include "command_line_arguments_test.moc"
