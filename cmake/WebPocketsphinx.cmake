# The page's speech recogniser: Debian's pocketsphinx and the sphinxbase it needs, compiled with
# emscripten from the Debian source packages of the machine's suite. `apt-get source` fetches them
# into the build tree once (scripts/install-deps adds the deb-src line and dpkg-dev); nothing of
# them is kept in the repository. The libraries are holdshort_pocketsphinx and holdshort_sphinxbase.
set(HOLDSHORT_SPHINX_SOURCES ${CMAKE_BINARY_DIR}/debian-sources)

# The unpacked source folder of Debian source package `package` (fetched when it is missing).
function(holdshort_debian_source package out)
  file(GLOB found LIST_DIRECTORIES true ${HOLDSHORT_SPHINX_SOURCES}/${package}-*)
  list(FILTER found EXCLUDE REGEX "\\.(tar\\..*|dsc)$")
  if(NOT found)
    find_program(HOLDSHORT_APT_GET apt-get REQUIRED)
    file(MAKE_DIRECTORY ${HOLDSHORT_SPHINX_SOURCES})
    message(STATUS "Fetching Debian's source of ${package} into ${HOLDSHORT_SPHINX_SOURCES}")
    execute_process(COMMAND ${HOLDSHORT_APT_GET} source -q ${package}
      WORKING_DIRECTORY ${HOLDSHORT_SPHINX_SOURCES} RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE why)
    file(GLOB found LIST_DIRECTORIES true ${HOLDSHORT_SPHINX_SOURCES}/${package}-*)
    list(FILTER found EXCLUDE REGEX "\\.(tar\\..*|dsc)$")
    if(failed OR NOT found)
      message(FATAL_ERROR "apt-get source ${package} failed (scripts/install-deps adds the deb-src line "
        "and dpkg-dev it needs): ${why}")
    endif()
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

holdshort_debian_source(sphinxbase SPHINXBASE_DIR)
holdshort_debian_source(pocketsphinx POCKETSPHINX_DIR)

# What configure would find out, for WebAssembly: 32-bit long, POSIX headers, no popen (so no
# compressed model files), no threads.
set(HOLDSHORT_SPHINX_CONFIG ${CMAKE_BINARY_DIR}/sphinx-config)
file(WRITE ${HOLDSHORT_SPHINX_CONFIG}/sphinx_config.h
  "#define SIZEOF_LONG 4\n#define HAVE_LONG_LONG 1\n#define SIZEOF_LONG_LONG 8\n")
file(WRITE ${HOLDSHORT_SPHINX_CONFIG}/config.h
  "#include <sphinx_config.h>\n#define HAVE_UNISTD_H 1\n#define HAVE_SYS_TYPES_H 1\n#define HAVE_SYS_STAT_H 1\n"
  "#define HAVE_STDINT_H 1\n#define HAVE_STDLIB_H 1\n#define HAVE_STRING_H 1\n#define HAVE_PERROR 1\n"
  "#define HAVE_SNPRINTF 1\n#define HAVE_LIBM 1\n#define STDC_HEADERS 1\n")

set(base ${SPHINXBASE_DIR}/src/libsphinxbase)
add_library(holdshort_sphinxbase STATIC
  ${base}/fe/fe_interface.c ${base}/fe/fe_noise.c ${base}/fe/fe_prespch_buf.c ${base}/fe/fe_sigproc.c
  ${base}/fe/fe_warp_affine.c ${base}/fe/fe_warp.c ${base}/fe/fe_warp_inverse_linear.c
  ${base}/fe/fe_warp_piecewise_linear.c ${base}/fe/fixlog.c ${base}/fe/yin.c
  ${base}/feat/agc.c ${base}/feat/cmn.c ${base}/feat/cmn_live.c ${base}/feat/lda.c ${base}/feat/feat.c
  ${base}/lm/ngrams_raw.c ${base}/lm/lm_trie.c ${base}/lm/lm_trie_quant.c ${base}/lm/ngram_model.c
  ${base}/lm/ngram_model_set.c ${base}/lm/ngram_model_trie.c ${base}/lm/fsg_model.c ${base}/lm/jsgf.c
  ${base}/lm/jsgf_scanner.c ${base}/lm/jsgf_parser.c
  ${base}/util/bitarr.c ${base}/util/bitvec.c ${base}/util/bio.c ${base}/util/case.c ${base}/util/ckd_alloc.c
  ${base}/util/dtoa.c ${base}/util/listelem_alloc.c ${base}/util/cmd_ln.c ${base}/util/err.c
  ${base}/util/filename.c ${base}/util/genrand.c ${base}/util/glist.c ${base}/util/hash_table.c
  ${base}/util/heap.c ${base}/util/logmath.c ${base}/util/mmio.c ${base}/util/pio.c ${base}/util/matrix.c
  ${base}/util/priority_queue.c ${base}/util/profile.c ${base}/util/sbthread.c ${base}/util/strfuncs.c)
target_include_directories(holdshort_sphinxbase SYSTEM BEFORE PUBLIC
  ${HOLDSHORT_SPHINX_CONFIG} ${SPHINXBASE_DIR}/include ${SPHINXBASE_DIR}/include/sphinxbase)
target_compile_definitions(holdshort_sphinxbase PRIVATE HAVE_CONFIG_H)

set(ps ${POCKETSPHINX_DIR}/src/libpocketsphinx)
add_library(holdshort_pocketsphinx STATIC
  ${ps}/acmod.c ${ps}/bin_mdef.c ${ps}/blkarray_list.c ${ps}/dict.c ${ps}/dict2pid.c ${ps}/fsg_history.c
  ${ps}/fsg_lextree.c ${ps}/fsg_search.c ${ps}/allphone_search.c ${ps}/kws_search.c ${ps}/kws_detections.c
  ${ps}/hmm.c ${ps}/mdef.c ${ps}/ms_gauden.c ${ps}/ms_mgau.c ${ps}/ms_senone.c ${ps}/ngram_search.c
  ${ps}/ngram_search_fwdtree.c ${ps}/ngram_search_fwdflat.c ${ps}/phone_loop_search.c ${ps}/ps_alignment.c
  ${ps}/ps_lattice.c ${ps}/ps_mllr.c ${ps}/ptm_mgau.c ${ps}/s2_semi_mgau.c ${ps}/state_align_search.c
  ${ps}/tmat.c ${ps}/vector.c ${ps}/pocketsphinx.c)
target_include_directories(holdshort_pocketsphinx SYSTEM PUBLIC ${POCKETSPHINX_DIR}/include)
target_include_directories(holdshort_pocketsphinx PRIVATE ${ps})
target_compile_definitions(holdshort_pocketsphinx PRIVATE HAVE_CONFIG_H)
target_link_libraries(holdshort_pocketsphinx PUBLIC holdshort_sphinxbase)
# third-party code
foreach(library holdshort_sphinxbase holdshort_pocketsphinx)
  target_compile_options(${library} PRIVATE -w)
endforeach()
