-- The indexes through which the server finds a name from its beginning whatever its letter case:
-- each is computed by the upper-cased name, which the column's collation (PXW_TURK) upper-cases
-- the Turkish way ("i" to "İ", "ı" to "I"). The program's search asks
--   upper(name) starting with upper(:text)
-- which only an index on that same expression serves.
--
-- Read by orvi2021.sql, and by upgrade_name_search.sql for a database made before; an index that
-- is there already is left as it is, so that running it again changes nothing.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CLI_NAME_UPPER')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_CLI_NAME_UPPER ON TBL_CLIENTS COMPUTED BY (UPPER(CLI_NAME))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CONT_SH_NAME_UPPER')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_CONT_SH_NAME_UPPER ON TBL_CONTRACTS COMPUTED BY (UPPER(CONT_SH_NAME))';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_TRNSLTR_NM_UPPER')) THEN
    EXECUTE STATEMENT 'CREATE INDEX IX_TRNSLTR_NM_UPPER ON TBL_TRANSLATORS COMPUTED BY (UPPER(TRNSLTR_NM))';
END^
SET TERM ; ^
