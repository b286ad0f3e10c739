-- The indexes by which the calendar reads the anniversaries of the days it shows. Read by
-- orvi2021.sql (which makes new databases) and by upgrade_rights.sql (which brings an existing
-- database to it); both run it with isql, connected as SYSDBA or as the database's owner. Every
-- statement may run again: an index that is there already is left as it is.
--
-- An anniversary is shown every year on the month and day of its stored date, so the calendar
-- looks it up by
--   EXTRACT(MONTH FROM SCHDL_ANNV_FROM_DATE) * 100 + EXTRACT(DAY FROM SCHDL_ANNV_FROM_DATE)
-- (1 March is 301), and one that lasts several days by its length in days,
--   SCHDL_ANNV_TO_DATE - SCHDL_ANNV_FROM_DATE.
-- The server uses these indexes only for conditions written with exactly these expressions
-- (organizer/anniversary_days.cpp writes them).

SET TERM ^;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_SCHDL_ANNV_MONTH_DAY')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_SCHDL_ANNV_MONTH_DAY ON TBL_SCHEDULE_ANNV COMPUTED BY '
      || '(EXTRACT(MONTH FROM SCHDL_ANNV_FROM_DATE) * 100 + EXTRACT(DAY FROM SCHDL_ANNV_FROM_DATE))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_SCHDL_ANNV_DAYS_LONG')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_SCHDL_ANNV_DAYS_LONG ON TBL_SCHEDULE_ANNV COMPUTED BY '
      || '(SCHDL_ANNV_TO_DATE - SCHDL_ANNV_FROM_DATE)';
END^
SET TERM ;^
