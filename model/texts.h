#pragma once

// Every text the program shows, in one place. All are UTF-8; lines end with CR LF.

#include <string_view>

namespace josephus::texts {

// Initial content of the description box: the problem statement.
inline constexpr std::string_view kProblemStatement =
    "Йосиф Флавий е историческа личност. Роден е евреин, участвал във въстанието срещу римляните, умира като "
    "свободен римски граждани, приемайки фамилията на властващия император.\r\n"
    "Името му се свързва с едно от сраженията на бунта в Юдея, където обсадена група от 41 възстаника "
    "трябвало да направят тежък избор.\r\n"
    "Да се състави проект представящ междупредметна връзка Логика и Информатика.\r\n"
    "Тема на проекта: Броене в кръг - задача на Йосиф Флавий\r\n"
    "Потребителят въвежда в текстово поле брой участници в кръга.\r\n"
    "С команден бутон се извършва преброяване в кръг, като всеки трети отпада. Броенето продължава с начало "
    "следващия участник в кръга.\r\n"
    "След всяко натискане на бутона в текстово поле се извеждат останалите участници в кръга.\r\n"
    "Процесът продължава докато останат само 2 участници.\r\n"
    "В реализирания проект се ползват 3 командни бутона и е въведено ограничение за максимален брой "
    "участници - 999.\r\n";

// Initial content of the hidden spare text box.
inline constexpr std::string_view kAphorism =
    "Неприятното в това да си първият, направил нещо по \r\n"
    "правилния начин, е, че никой не оценява колко трудно е \r\n"
    "било. \r\n";

// First line of the final report; the survivors follow, one per line.
inline constexpr std::string_view kReportHeader = "Останалите номера в кръга са: \r\n";

inline constexpr std::string_view kLineEnd = "\r\n";

// The count box at start-up: the classic circle of 41.
inline constexpr std::string_view kInitialCount = "41";

// Button captions, by index in the button array.
inline constexpr std::string_view kCountCaption = "Броилка";
inline constexpr std::string_view kClearCaption = "Чисти";
inline constexpr std::string_view kEnterCaption = "Въведи";

// Label captions, by index in the label array.
inline constexpr std::string_view kTitleLabel = "Броене в кръг - задача на Йосиф Флавий";
inline constexpr std::string_view kCountPrompt = "Брой участници в кръга:";
inline constexpr std::string_view kNumberHeading = "Номер";

// What a screen reader is told after a press; none of it is shown. Each {}
// takes a number, in order: who dropped out, then how many remain.
inline constexpr std::string_view kDropsOutAnnouncement = "Отпада {}. Остават {}.";
// A circle has been built; {} is its size.
inline constexpr std::string_view kCircleAnnouncement = "В кръга има {} участници.";
inline constexpr std::string_view kEmptyCircleAnnouncement = "Кръгът е празен.";
// Enter refused the count; {} is the smallest circle it takes.
inline constexpr std::string_view kCountRefusedAnnouncement = "Броят трябва да е поне {}.";
// Enter refused a count that is not a number at all.
inline constexpr std::string_view kNotANumberAnnouncement = "Броят трябва да е число.";
// Enter refused a count too large to number; {} is the largest circle it takes.
inline constexpr std::string_view kCountTooLargeAnnouncement = "Броят трябва да е най-много {}.";

// What a screen reader is told of the survivors list while it has no rows.
inline constexpr std::string_view kEmptyListDescription = "празен";
// What a screen reader is told when the count box refuses a key; none of it
// is shown. The box is full; {} is how many characters it takes.
inline constexpr std::string_view kCountBoxFullAnnouncement = "Най-много {} знака.";
// The box is locked from Enter until Clear.
inline constexpr std::string_view kCountBoxLockedAnnouncement = "Броят е заключен до Чисти.";
// Enter refused a count that is not a whole number ("5.5"): people come whole.
inline constexpr std::string_view kNotWholeAnnouncement = "Броят трябва да е цяло число.";

// Said on the console, with the reason in English after it, when the
// program starts where no graphical display can be reached.
inline constexpr std::string_view kNoDisplay = "прозорецът не може да се отвори без графичен дисплей";

// The window caption: the maker's web address, one blank, then this.
inline constexpr std::string_view kCaptionTitle = "Логика - Йосиф Флавий";

}  // namespace josephus::texts
