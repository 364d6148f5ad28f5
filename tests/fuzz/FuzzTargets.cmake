# The fuzz targets (tests/fuzz/<name>_fuzz.cpp) and what each links; shared by the fuzz
# build (tests/fuzz) and the hostile-input benchmark (bench/), which runs the same bodies.
set(KADRO_FUZZ_TARGETS
  config_text html_cleaner html_links chapter_list chapter_extract forum_pages zip_entry
  update_list bookstore_reply records bookmarks catalogue reader_text older_pages)
set(KADRO_FUZZ_LIBS_config_text kadro_foundation)
set(KADRO_FUZZ_LIBS_html_cleaner kadro_html)
set(KADRO_FUZZ_LIBS_html_links kadro_html)
set(KADRO_FUZZ_LIBS_chapter_list kadro_novels_core)
set(KADRO_FUZZ_LIBS_chapter_extract kadro_novels_core)
set(KADRO_FUZZ_LIBS_forum_pages kadro_novels_core)
set(KADRO_FUZZ_LIBS_zip_entry kadro_foundation)
set(KADRO_FUZZ_LIBS_update_list kadro_launcher_core)
set(KADRO_FUZZ_LIBS_bookstore_reply kadro_bookstore_core)
set(KADRO_FUZZ_LIBS_records kadro_reader_core Qt6::Gui)
set(KADRO_FUZZ_LIBS_bookmarks kadro_reader_core)
set(KADRO_FUZZ_LIBS_catalogue kadro_novels_core)
set(KADRO_FUZZ_LIBS_reader_text kadro_reader_core)
set(KADRO_FUZZ_LIBS_older_pages kadro_novels_core)
# Sources besides the target's own file.
set(KADRO_FUZZ_SOURCES_records ${CMAKE_SOURCE_DIR}/shell/app/AppConfig.cpp)
set(KADRO_FUZZ_SOURCES_reader_text ${CMAKE_SOURCE_DIR}/shell/page/LocalBook.cpp)
