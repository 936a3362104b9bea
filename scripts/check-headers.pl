#!/usr/bin/env perl
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a function declared in a header under src/ is defined neither in
# the header itself nor in the .cpp of the same name, so that a header's name
# always tells where its functions live. What a system differs in is defined
# once per system instead, in NAME_posix.cpp and NAME_windows.cpp: a function
# the shared NAME.cpp does not define must be in each of them that exists. A heuristic reader of C++, not a
# compiler: it knows declarations at namespace and class scope, skips function
# bodies and initialisers, and takes `= 0`, `= default` and `= delete` as
# needing no definition.
use strict;
use warnings;
use File::Basename qw(dirname);
use File::Find;

my $src = dirname(__FILE__) . "/../src";

# Headers whose definitions are generated at build time.
my %generated = ('numbers/trig_tables.h' => 'tools/make_trig_tables.cpp writes them');

sub slurp {
  my ($path) = @_;
  open(my $in, '<', $path) or return '';
  local $/;
  return <$in>;
}

# Source text without comments, string and character literals or
# preprocessor lines; line breaks kept.
sub code_of {
  my ($text) = @_;
  $text =~ s{//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'}{
    my $m = $&;
    $m =~ /^["']/ ? '""' : ("\n" x ($m =~ tr/\n//)) . ' '
  }gse;
  $text =~ s/^[ \t]*#(?:[^\n]*\\\n)*[^\n]*//mg;
  return $text;
}

# Removes balanced <...> template argument lists, leaving operators alone.
sub without_templates {
  my ($s) = @_;
  1 while $s =~ s/(?<!operator)(?<!operator )<[^<>;{}]*>/ /g;
  return $s;
}

# The names of the functions a header declares, and those it defines.
sub declarations_of {
  my ($code) = @_;
  my (@declared, %defined);
  my @kinds;      # per open brace: 'scope' (namespace, class) or 'body'
  my $statement = '';
  my $skip = 0;   # depth inside bodies
  for my $c (split //, $code) {
    if ($c eq '{') {
      if ($skip) { $skip++; next; }
      my $head = without_templates($statement);
      if ($head =~ /\b(namespace|class|struct|union|enum)\b[^()=]*$/ || $head =~ /^\s*extern\s*$/) {
        push @kinds, 'scope';
        $statement = '';
      } else {
        $skip = 1;
        $defined{$1} = 1 if $head =~ /((?:operator\s*(?:\(\)|[^\s(]+))|~?\w+)\s*\([^;]*$/s;
        $statement = '';
      }
      next;
    }
    if ($c eq '}') {
      if ($skip) { $skip--; next if $skip; $statement = ''; next; }
      pop @kinds;
      $statement = '';
      next;
    }
    next if $skip;
    if ($c eq ';') {
      my $s = without_templates($statement);
      $statement = '';
      next if $s =~ /^\s*(using|typedef|static_assert|return)\b/;
      next if $s =~ /=\s*(0|default|delete)\s*$/;
      next unless $s =~ /((?:operator\s*(?:\(\)|[^\s(]+))|~?\w+)\s*\(/;
      my $name = $1;
      my $before = $`;
      next if $before =~ /[=(]/;           # a variable's initialiser
      next if $s =~ /\(\s*[*&]\s*\w*\s*\)\s*\(/;   # a pointer to a function
      next if $name =~ /^(decltype|alignas|noexcept|sizeof)$/;
      next if $name =~ /^[A-Z][A-Z0-9_]*$/;   # a macro's expansion, its functions unseen
      push @declared, $name;
      next;
    }
    if ($c eq ':' && $statement =~ /^\s*(public|private|protected)\s*$/) { $statement = ''; next; }
    $statement .= $c;
  }
  return (\@declared, \%defined);
}

# Whether the source defines a function of this name (free, member, or a
# constructor with an initialiser list).
sub defines {
  my ($code, $name) = @_;
  my $n = quotemeta($name);
  my $parens = qr/(\((?:[^()]++|(?-1))*\))/;
  return $code =~ /(?<![\w.>])$n\s*$parens\s*[^;{}()=]*?(?:\{|:[^;{]*\{|=\s*default\s*;)/s;
}

my $status = 0;
my @headers;
find(sub { push @headers, $File::Find::name if /\.h$/ }, $src);
for my $header (sort @headers) {
  (my $rel = $header) =~ s{^\Q$src\E/}{};
  next if $generated{$rel};
  my $code = code_of(slurp($header));
  my ($declared, $defined) = declarations_of($code);
  (my $cpp = $header) =~ s/\.h$/.cpp/;
  my $cpp_code = -f $cpp ? code_of(slurp($cpp)) : '';
  my %per_system;
  for my $system ('posix', 'windows') {
    (my $file = $header) =~ s/\.h$/_$system.cpp/;
    $per_system{$system} = code_of(slurp($file)) if -f $file;
  }
  my %seen;
  for my $name (@$declared) {
    next if $seen{$name}++;
    next if $defined->{$name} || defines($code, $name);
    next if $cpp_code ne '' && defines($cpp_code, $name);
    my @missing = grep { !defines($per_system{$_}, $name) } sort keys %per_system;
    next if %per_system && !@missing;
    (my $cpp_rel = $rel) =~ s/\.h$/.cpp/;
    if (@missing) {
      (my $base = $rel) =~ s/\.h$//;
      print STDERR "$rel declares $name, defined neither there, nor in $cpp_rel, nor in ",
          join(' and ', map { "${base}_$_.cpp" } @missing), "\n";
    } else {
      print STDERR "$rel declares $name, defined neither there nor in $cpp_rel\n";
    }
    $status = 1;
  }
}
print "headers: every declared function is defined in its header or the .cpp of its name\n" unless $status;
exit $status;
