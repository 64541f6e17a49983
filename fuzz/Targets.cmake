# The fuzz targets (each name is <name>.cpp in this folder) and how many seeded random inputs
# each gets in a test run (fuzz/ReplayMain.cpp), sized to a few seconds under the sanitizers.
# Inputs that once found a fault are kept in regressions/<name>/ and replayed first.
set(GROVE_FUZZ_TARGETS LargeNumberFuzz JsonListFuzz table_fuzz StoreFileFuzz SaveListFuzz)
set(GROVE_FUZZ_REPLAY_COUNTS 3000 1000 1000 60 10)
