/*
 * Maps each schedule to the database names of its appointments, so that the three tables can be
 * handled through one set of fields. The lookup uses the number of the enumerator as an index,
 * which ties the order of the rows to the order in Schedule. Two schedules keep their person in a
 * single column named in the row; for anniversaries the row leaves it empty and the column is
 * chosen by the kind of person instead.
 */
#pragma once
// Where each schedule is stored: its table, its columns and the data module's datasets over it.

#include "organizer/schedule_names.h"

#include <QStringView>

namespace orvi::organizer {

struct ScheduleTable {
    Schedule schedule;
    QStringView dataset;       // IBDataSetScheduleFor...: every row, by start date
    QStringView batchQuery;    // IBQueryLoadBatchFor...: the rows between D1 and D2
    QStringView table;
    QStringView id;            // the appointment's id
    QStringView fromDate, fromTime, toDate, toTime;
    QStringView note, alarm, advance, seen;
    QStringView person;        // "" for anniversaries: see the three columns below
};

// The rows must stand in the order of the enumerators: Translators is 0, Personnel 1 and
// Anniversaries 2. A new schedule needs its row at the matching place, or the lookup returns
// another schedule's columns.
inline constexpr ScheduleTable scheduleTables[] = {
    {.schedule = Schedule::Translators, .dataset = u"IBDataSetScheduleForTranslators",
     .batchQuery = u"IBQueryLoadBatchForTranslators", .table = u"TBL_SCHEDULE_ORG", .id = u"SCHDL_ORG_APPT_ID",
     .fromDate = u"SCHDL_ORG_FROM_DATE", .fromTime = u"SCHDL_ORG_FROM_TIME", .toDate = u"SCHDL_ORG_TO_DATE",
     .toTime = u"SCHDL_ORG_TO_TIME", .note = u"SCHDL_ORG_NOTE", .alarm = u"SCHDL_ORG_ALARM",
     .advance = u"SCHDL_ORG_ALARM_ADVANCE", .seen = u"SCHDL_ORG_ALARM_SEEN", .person = u"SCHDL_ORG_TRA_ID_FR"},
    {.schedule = Schedule::Personnel, .dataset = u"IBDataSetScheduleForPersonnel",
     .batchQuery = u"IBQueryLoadBatchForPersonnel", .table = u"TBL_SCHEDULE_APPT", .id = u"SCHDL_APPT_APPT_ID",
     .fromDate = u"SCHDL_APPT_FROM_DATE", .fromTime = u"SCHDL_APPT_FROM_TIME", .toDate = u"SCHDL_APPT_TO_DATE",
     .toTime = u"SCHDL_APPT_TO_TIME", .note = u"SCHDL_APPT_NOTE", .alarm = u"SCHDL_APPT_ALARM",
     .advance = u"SCHDL_APPT_ALARM_ADVANCE", .seen = u"SCHDL_APPT_ALARM_SEEN", .person = u"SCHDL_APPT_USER_ID_FR"},
    {.schedule = Schedule::Anniversaries, .dataset = u"IBDataSetScheduleForAnniversaries",
     .batchQuery = u"IBQueryLoadBatchForAnniversaries", .table = u"TBL_SCHEDULE_ANNV", .id = u"SCHDL_ANNV_APPT_ID",
     .fromDate = u"SCHDL_ANNV_FROM_DATE", .fromTime = u"SCHDL_ANNV_FROM_TIME", .toDate = u"SCHDL_ANNV_TO_DATE",
     .toTime = u"SCHDL_ANNV_TO_TIME", .note = u"SCHDL_ANNV_NOTE", .alarm = u"SCHDL_ANNV_APPT_ALARM",
     .advance = u"SCHDL_ANNV_ALARM_ADVANCE", .seen = u"SCHDL_ANNV_ALARM_SEEN"},
};

// There is no range check, so only the named enumerators may be passed; Personnel, for instance,
// reads scheduleTables[1].
inline const ScheduleTable& scheduleTable(Schedule schedule) { return scheduleTables[int(schedule)]; }

// The person of an anniversary: one of three columns, by the kind of person.
enum class AnniversarySource { None, Client, ContactPerson, Translator };

inline constexpr QStringView anniversaryClientColumn = u"SCHDL_ANNV_CLIENT_ID_FR";
inline constexpr QStringView anniversaryContactColumn = u"SCHDL_ANNV_CLI_CONT_ID_FR";
inline constexpr QStringView anniversaryTranslatorColumn = u"SCHDL_ANNV_TRANSL_ID";

// None gives an empty view, as does the person field of the anniversaries' row, so test for empty
// before building a statement with the result.
inline QStringView anniversaryPersonColumn(AnniversarySource source)
{
    switch (source) {
    case AnniversarySource::Client: return anniversaryClientColumn;
    case AnniversarySource::ContactPerson: return anniversaryContactColumn;
    case AnniversarySource::Translator: return anniversaryTranslatorColumn;
    case AnniversarySource::None: break;
    }
    return {};
}

} // namespace orvi::organizer
