-- Gives a database made by an older creation script the indexes of the name searches
-- (name_search_indexes.sql), in one transaction. Run it with isql, connected as SYSDBA (or the
-- database's owner), from any folder:
--
--   ISC_USER=SYSDBA ISC_PASSWORD=... isql-fb -q -i db/upgrade_name_search.sql localhost:/path/to/ORVI.FDB
--
-- The script stops at the first error and nothing is changed then. Running it again changes
-- nothing. Workstations may stay connected; their searches use the indexes from the next search.
-- The tables and their columns are not touched.

SET BAIL ON;
SET AUTODDL OFF;

INPUT 'name_search_indexes.sql';

COMMIT;
